#!/usr/bin/env python3
"""Converts an X window dump (ZPixmap, 24/32 bits per pixel, as `xwd -root` writes on a
24-bit screen) to PNG, with the standard library only. Usage: xwd2png.py IN.xwd OUT.png
[X Y W H] (an optional crop in screen pixels)."""
import struct, sys, zlib


def read_xwd(path):
    data = open(path, 'rb').read()
    fields = struct.unpack('>25I', data[:100])
    header_size, _, fmt, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if fmt != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit(f'{path}: only ZPixmap at 24 or 32 bits per pixel (format {fmt}, {bits_per_pixel} bpp)')
    red_mask = fields[14]
    start = header_size + ncolors * 12
    bpp = bits_per_pixel // 8
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * bpp]
        if byte_order == 0 and bpp == 4:  # little-endian BGRX
            px = bytearray(width * 3)
            px[0::3] = line[2::4]; px[1::3] = line[1::4]; px[2::3] = line[0::4]
            if red_mask == 0xff:  # RGBX
                px[0::3], px[2::3] = px[2::3], px[0::3]
        elif bpp == 4:  # big-endian XRGB
            px = bytearray(width * 3)
            px[0::3] = line[1::4]; px[1::3] = line[2::4]; px[2::3] = line[3::4]
        else:
            px = bytearray(line) if byte_order == 1 else bytearray(b for i in range(0, len(line), 3) for b in line[i:i+3][::-1])
        rows.append(bytes(px))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b''.join(b'\x00' + r for r in rows)
    def chunk(kind, body):
        c = struct.pack('>I', len(body)) + kind + body
        return c + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)


def main():
    if len(sys.argv) not in (3, 7):
        raise SystemExit('usage: xwd2png.py IN.xwd OUT.png [X Y W H]')
    width, height, rows = read_xwd(sys.argv[1])
    if len(sys.argv) == 7:
        x, y, w, h = map(int, sys.argv[3:])
        rows = [r[x * 3:(x + w) * 3] for r in rows[y:y + h]]
        width, height = w, h
    write_png(sys.argv[2], width, height, rows)


if __name__ == '__main__':
    main()
