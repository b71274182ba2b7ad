// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Reads the PNGs the tests meet (Chromium's screenshots, the scaled icons): 8 bits a channel,
// grey, RGB, palette or RGBA, not interlaced. pixel(x, y) gives [r, g, b, a].
import { inflateSync } from 'node:zlib';

export function decodePng(file) {
  let at = 8;
  let header;
  let palette;
  let transparency;
  const data = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'tRNS') {
      transparency = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[header.colour];
  if (header.depth !== 8 || header.interlace !== 0 || channels === undefined) {
    throw new Error(`unsupported PNG: depth ${header.depth}, colour ${header.colour}, interlace ${header.interlace}`);
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = header.width * channels;
  const rows = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i += 1) {
      const left = i >= channels ? out[i - channels] : 0;
      const up = above[i];
      const corner = i >= channels ? above[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      out[i] = (line[i] + predicted) & 0xff;
    }
  }
  return {
    width: header.width,
    height: header.height,
    pixel(x, y) {
      const i = (y * header.width + x) * channels;
      if (header.colour === 3) {
        const index = rows[i];
        return [...palette.subarray(index * 3, index * 3 + 3), transparency?.[index] ?? 255];
      }
      if (header.colour === 0) return [rows[i], rows[i], rows[i], 255];
      if (header.colour === 2) return [rows[i], rows[i + 1], rows[i + 2], 255];
      return [rows[i], rows[i + 1], rows[i + 2], rows[i + 3]];
    },
  };
}
