# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)

# cmake --build runs make again below this one: without this every level
# prints "Entering directory" and "Leaving directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: run test deps build build-asan build-fuzz clean

deps:
	@scripts/ensure-packages

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Core and tool only, under AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DQUARVO_SANITIZE=ON \
	  -DQUARVO_BUILD_SHELL=OFF >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)

# libFuzzer wants clang.
build-fuzz: deps
	@CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVO_FUZZ=ON \
	  -DQUARVO_BUILD_SHELL=OFF -DQUARVO_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_group_directory fuzz_art_palette

run: build
	@scripts/run-program $(BUILD)

test: build build-asan build-fuzz
	@scripts/run-tests $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
