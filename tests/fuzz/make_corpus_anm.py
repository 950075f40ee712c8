#!/usr/bin/env python3
# Writes the seed corpus of fuzz_animation into corpus-anm/ (committed; run
# again only to change the seeds): small large-page animations with every
# run-skip-dump operation, flags with skipped bytes, a size-0 record, a
# loop-back record and pages out of record order.
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
os.makedirs(os.path.join(here, "corpus-anm"), exist_ok=True)


def record(body_type, body, flags=0, extra=b""):
    r = b"B" + bytes([flags])
    if flags:
        r += struct.pack("<H", len(extra)) + extra + (b"\0" if len(extra) % 2 else b"")
    return r + struct.pack("<H", body_type) + body


def animation(pages, frames, last_delta, valid, fps=10):
    records = sum(len(p[1]) for p in pages)
    h = b"LPF " + struct.pack("<HHIHH", 256, len(pages), records, max(len(p[1]) for p in pages), 1280)
    h += b"ANIM" + struct.pack("<HH", 320, 200) + bytes([0, 0, last_delta, valid, 0, 1, 0, 1]) + bytes(32)
    h += struct.pack("<IH", frames, fps)
    h = h.ljust(256, b"\0")
    h += b"".join(bytes([i, 255 - i, i // 2, 0]) for i in range(256))
    table, data = b"", []
    for first, recs in pages:
        entry = struct.pack("<HHH", first, len(recs), sum(len(r) for r in recs))
        table += entry
        data.append(entry + b"\0\0" + b"".join(struct.pack("<H", len(r)) for r in recs) + b"".join(recs))
    out = (h + table).ljust(2816, b"\0")
    for i, page in enumerate(data):
        out += page if i == len(data) - 1 else page.ljust(65536, b"\0")
    return out


ops = (b"\x03\x01\x02\x03" + b"\x00\x05\x09" + b"\x85" + b"\x80" + struct.pack("<H", 300) + b"\x02\x04\x04"
       + b"\x80" + struct.pack("<H", 0xC000 | 10) + b"\x07" + b"\x80" + struct.pack("<H", 0x8000 | 3) + b"\x01\x02\x03"
       + b"\x80\x00\x00")
seeds = {
    "every-operation": animation([(0, [record(1, ops), record(1, b"\x81\x01\x06\x80\x00\x00", 1, b"abc"), b"",
                                       record(1, b"\x02\x00\x00\x80\x00\x00")])], 4, 1, 1),
    "raw-and-out-of-order": animation([(1, [record(1, b"\x90\x01\x08\x80\x00\x00")]),
                                       (0, [record(0, bytes(range(256)) * 250)])], 2, 0, 0),
    "cut-page": animation([(0, [record(1, ops), record(1, ops)])], 2, 0, 0)[:-9],
}
for name, data in seeds.items():
    with open(os.path.join(here, "corpus-anm", name), "wb") as f:
        f.write(data)
