# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_WINDOWS ?= build-windows
JOBS       ?= $(shell nproc)

# cmake --build runs make again below this one: without this every level
# prints "Entering directory" and "Leaving directory" lines.
MAKEFLAGS += --no-print-directory

# `make test` (and so CI) fails on a compiler warning: it configures its trees
# with QUARVO_WERROR, and the setting stays in their caches. The Windows cross
# build is left out, as MinGW's library headers warn on their own.
CONFIGURE_TEST_FLAGS ?=
test: CONFIGURE_TEST_FLAGS = -DQUARVO_WERROR=ON

.PHONY: run test deps configure build build-asan build-fuzz clean pot
.PHONY: deps-windows windows test-windows windows-package

deps:
	@scripts/ensure-packages

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE_TEST_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Core and tool only, under AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DQUARVO_SANITIZE=ON \
	  -DQUARVO_BUILD_SHELL=OFF $(CONFIGURE_TEST_FLAGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)

# libFuzzer wants clang.
build-fuzz: deps
	@CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVO_FUZZ=ON \
	  -DQUARVO_BUILD_SHELL=OFF -DQUARVO_BUILD_TESTS=OFF $(CONFIGURE_TEST_FLAGS) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_group_directory fuzz_art_palette fuzz_map fuzz_voxel_model fuzz_animation

# What it runs (the program and the sample group) and what `cmake --install`
# installs with it (the tool), not the tests.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quarvo quarvo-cli sample_group
	@scripts/run-program $(BUILD)

test: build build-asan build-fuzz
	@scripts/run-tests $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)

# The template of the texts to translate, build/po/quarvo.pot (docs/TRANSLATING.md).
pot: configure
	@cmake --build $(BUILD) --target pot

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_WINDOWS)

# ---- Windows: cross-built with MinGW-w64, tested under Wine (not part of `make test`).
deps-windows:
	@scripts/ensure-packages windows

# Static wxMSW, libsndfile and SDL2 are built once into ~/.cache/quarvo
# (scripts/build-wxmsw, scripts/build-audio-msw). The tool of a native build
# is what the Windows tool is compared with.
windows: deps-windows
	@wx=$$(scripts/build-wxmsw | tail -n 1) && audio=$$(scripts/build-audio-msw | tail -n 1) && \
	  cmake -S . -B $(BUILD_WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DQUARVO_WXMSW_PREFIX=$$wx -DQUARVO_AUDIOMSW_PREFIX=$$audio \
	    -DQUARVO_LINUX_CLI=$(CURDIR)/$(BUILD)/cli/quarvo-cli >/dev/null
	@cmake --build $(BUILD_WINDOWS) -j $(JOBS)

test-windows: windows deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quarvo-cli
	@scripts/run-windows-tests $(BUILD_WINDOWS)

windows-package: windows
	@cmake --build $(BUILD_WINDOWS) --target windows_package
