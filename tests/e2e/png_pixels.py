"""The pixels of a PNG file as 8-bit RGB, read with the standard library only: enough
of PNG for the player's screenshots (8-bit RGB, palette pictures of 1 to 8 bits, grey),
so that two files that show the same picture compare equal whatever their encoding."""
import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(data, height, stride, bpp):
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = data[at], bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 2:  # the most common filter of all, done without a loop of our own
            line = bytearray((a + b) & 0xFF for a, b in zip(line, prev))
        for i in range(stride if kind in (1, 3, 4) else 0):
            left = line[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
            elif kind == 4:
                up_left = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], up_left)) & 0xFF
        if kind > 4:
            raise ValueError("filter type %d" % kind)
        rows.append(line)
        prev = line
    return rows


def read_rgb(path):
    """(width, height, RGB bytes) of the PNG file at path."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file: " + path)
    at, idat, palette, header = 8, b"", b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    if interlace or colour_type not in (0, 2, 3) or (colour_type == 2 and depth != 8):
        raise ValueError("unsupported PNG: " + path)
    channels = 3 if colour_type == 2 else 1
    stride = (width * channels * depth + 7) // 8
    rows = _unfilter(zlib.decompress(idat), height, stride, max(1, channels * depth // 8))
    if colour_type == 2:
        return width, height, b"".join(bytes(line[:width * 3]) for line in rows)
    # Each byte of indices to the RGB of all the pixels it holds, looked up at once.
    per_byte, mask = 8 // depth, (1 << depth) - 1
    colours = [palette[3 * v:3 * v + 3] if colour_type == 3 else bytes([v * 255 // mask] * 3)
               for v in range(1 << depth)]
    pixels = [b"".join(colours[b >> (8 - depth * (k + 1)) & mask] for k in range(per_byte))
              for b in range(256)]
    cut = width * 3
    return width, height, b"".join(b"".join(map(pixels.__getitem__, line))[:cut] for line in rows)
