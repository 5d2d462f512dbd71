#!/usr/bin/python3
"""Independent frame check: renders shows with a plain Python model of the motion path, the picture
preparation, the frame renderer and both samplers, and compares the frames byte for byte with
`vellumdrifter render`.

Preparation cases write the picture options into the show file's trailer (matte colour, border,
pre-blur, contrast and brightness) and take VideoColors, IgnoreAlpha and ShowPicError from the
settings file; the placeholder cases move the picture away (or put a 1-bit BMP in its place) after
the show is made. The placeholder bitmap is read from the resource folder of the source tree.
The border and the contrast and brightness are computed in single precision throughout.

usage: scripts/independent-frames.py [--tool PATH] [--keep DIR] [--only NAME]...
Exits 1 when any frame differs, 2 when the tool cannot be run.

The model takes the formulas as written, evaluated left to right (y0 = (y + accumulated steps) +
yOffset; row ends with (h - 2 kH) * r / T), as the product does. --other-order takes the other
order for both, which must show up as differences (a check that the comparison can fail). One deliberate departure from the literal arithmetic, shared with the product: a
column span ending left of x = 0 takes its start column alone instead of a negative weight."""
import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import numpy as np

F32 = np.float32


# The other evaluation orders of two formulas (see --other-order).
OPTS = {'offset_first': False, 'along_first': False}


def trunc(v):
    return int(v)  # Python int() truncates toward zero


# ---------------------------------------------------------------- pictures and show files

def write_bmp(path, pix, palette=None):
    """pix: (rows bottom-up, cols, 3 or 4) uint8 as B,G,R(,A), or (rows, cols) colour indices with
    palette (256, 4) as B,G,R,0."""
    if pix.ndim == 2:
        pix = pix[:, :, None]
    U, O, u = pix.shape
    row = (O * u + 3) & ~3
    data = bytearray()
    for r in range(U):
        b = pix[r].tobytes()
        data += b + bytes(row - len(b))
    table = b'' if palette is None else palette.astype(np.uint8).tobytes()
    off = 54 + len(table)
    head = struct.pack('<2sIHHI', b'BM', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, O, U, 1, u * 8, 0, len(data), 2835, 2835, 256 if table else 0, 0)
    with open(path, 'wb') as f:
        f.write(head + info + table + data)


def read_show(path):
    b = open(path, 'rb').read()
    magic, tag, size = struct.unpack_from('<HhI', b, 0)
    assert magic == 4660, 'unexpected byte order'
    count = struct.unpack_from('<i', b, 270)[0]
    keys = []
    for k in range(count):
        f = struct.unpack_from('<12f', b, 274 + 56 * k)
        t = struct.unpack_from('<i', b, 274 + 56 * k + 48)[0]
        keys.append(dict(centerX=f[0], version=f[1], centerY=f[2], width=f[3], height=f[4], tiltY=f[5],
                         tiltX=f[6], roll=f[7], ease=f[8], pictureStart=f[9], reserve=f[10], duration=f[11],
                         time=t))
    matte, border, preblur, video, cb = struct.unpack_from('<iiihh', b, size - 20)
    # What the reader takes from the trailer: the border clamped to -1..100, the video switch not at all.
    border = 100 if border >= 100 else (-1 if border < 0 else border)
    return keys, dict(matte=matte, border=border, preblur=preblur, cb=cb)


def set_key_picture_starts(path, starts):
    """Gives keys of a show file picture starts of their own, as a stored show may carry them."""
    b = bytearray(open(path, 'rb').read())
    for k, start in starts.items():
        struct.pack_into('<f', b, 274 + 56 * k + 36, start)
    open(path, 'wb').write(bytes(b))


def write_trailer(path, matte, border, preblur, contrast, brightness):
    b = bytearray(open(path, 'rb').read())
    size = struct.unpack_from('<I', b, 4)[0]
    video = struct.unpack_from('<h', b, size - 8)[0]
    struct.pack_into('<iiihh', b, size - 20, matte, border, preblur, video, contrast | brightness << 8)
    open(path, 'wb').write(bytes(b))


# ---------------------------------------------------------------- motion evaluation

FIELDS = {0: 'centerX', 2: 'centerY', 3: 'width', 5: 'tiltY', 6: 'tiltX', 7: 'roll', 8: 'ease'}


def ease_curve(s, p, q):
    K = 0.3183294072706437
    H = 1.5707
    A = 2 * p * K
    B = 2 * (1 - q) * K
    M = q - p
    N = A + M + B
    if s < p:
        return A * (1 + math.sin(H * s / p - H)) / N
    if s > q:
        return (A + M + B * math.sin(H * (s - q) / (1 - q))) / N
    return (A + (s - p)) / N


def hermite(mode, p0, p1, p2, ein, fout, tc):
    if mode == -1:
        m0 = ein * (p1 - p0)
        m1 = fout * (p2 - p0) * 0.5
    elif mode == 0:
        m0 = tc
        m1 = fout * (p2 - p0) * 0.5
    else:
        m0 = tc
        m1 = fout * (p1 - p0)
    tc = m1
    return p0, m0, 3 * (p1 - p0) - 2 * m0 - m1, 2 * (p0 - p1) + m0 + m1, tc


def evaluate_path(keys, f, t, second, mode):
    n = len(keys)
    v = [float(k[FIELDS[f]]) for k in keys]
    T = [k['time'] for k in keys]
    if n == 1:
        return v[0]
    ein = 0.0
    tc = 0.0
    U = 0.5 if second else 0.0
    Q = abs(trunc(v[1] - v[0]))
    straight = bool(mode & 16)
    kind = mode & 15
    tmode = -1
    for i in range(n - 1):
        R = T[i + 1] - T[i]
        if i == n - 2:
            fout = 1.0
            tmode = 1
        else:
            K = abs(trunc(v[i + 2] - v[i + 1]))
            if K == 0:
                K = 1
            fout = min(3 * min(K, Q) / max(K, Q), 1.0)
            Q = K
        p2 = v[i + 2] if i + 2 < n else 0.0
        A, B, Cc, D, tc = hermite(tmode, v[i], v[i + 1], p2, ein, fout, tc)
        if T[i] <= t < T[i + 1]:
            if kind == 4:
                return v[i]
            s = (t - T[i] + U) / R
            if kind == 0:
                e = 0 if n == 2 else (1 if i == 0 else (2 if i == n - 2 else 3))
            elif kind == 1:
                e = 1 if i == 0 else 3
            elif kind == 2:
                e = 2 if i == n - 2 else 3
            else:
                e = 3
            speed = 0
            w = float(keys[i]['ease'])
            if w > 0:
                e = trunc((w - 900) * 0.001)
                speed = trunc(w) % 1000
                straight = trunc(w) % 2 == 1
            sp = speed * 0.01
            if e == 0:
                s = ease_curve(s, 0.5 * (1 - sp), 0.5 * (1 + sp))
            elif e == 1:
                s = ease_curve(s, 1 - sp, 1)
            elif e == 2:
                s = ease_curve(s, 0, sp)
            if straight:
                return v[i] + s * (v[i + 1] - v[i])
            return ((D * s + Cc) * s + B) * s + A
        ein = fout
        tmode = 0
    return v[n - 1]


def evaluate_camera(show, time, second):
    t = time - 0  # the picture start of picture 0 is always 0 once its picture is loaded
    E = show['easeType']
    keys = show['keys']
    cam = {k: F32(0) for k in ('centerX', 'centerY', 'width', 'roll', 'tiltY', 'tiltX', 'ease')}
    cam['centerX'] = F32(evaluate_path(keys, 0, t, second, E))
    cam['centerY'] = F32(evaluate_path(keys, 2, t, second, E))
    cam['width'] = F32(evaluate_path(keys, 3, t, second, E))
    cam['roll'] = F32(evaluate_path(keys, 7, t, second, E | 16))
    cam['tiltY'] = F32(evaluate_path(keys, 5, t, second, E | 16))
    cam['tiltX'] = F32(evaluate_path(keys, 6, t, second, E | 16))
    cam['ease'] = F32(evaluate_path(keys, 8, t, second, 4))
    return cam


def read_into_show(keys, settings, duration, pic_shape):
    """What reading the record does to the keys: default ease codes back to 0, picture start 0,
    a lone key framing the picture, the rotation flag, the trim to the clip."""
    E = settings.get('EaseType', 0)
    default_code = 1000 * ((E & 15) + 1) + (1 if E & 16 else 0)
    keys = [dict(k) for k in keys]
    for k in keys:
        if k['ease'] == default_code:
            k['ease'] = 0.0
    keys[0]['pictureStart'] = 0.0
    U, O = pic_shape[0], pic_shape[1]
    if len(keys) <= 1:
        keys[0].update(width=float(O), centerX=O * 0.5, centerY=U * 0.5, roll=0.0, tiltY=0.0, tiltX=0.0)
    show = dict(keys=keys, easeType=E)
    if settings.get('RescaleShow', 0):
        old, new = trunc(keys[0]['duration']), duration
        if old != 0 and new != 0 and abs(old - new) >= 2:
            for k in keys[1:]:
                k['time'] = trunc(new / old * k['time'])
    rot = bool(settings.get('AlwaysUseRotation', 0)) or any(
        k['roll'] != 0 or k['tiltY'] != 0 or k['tiltX'] != 0 for k in keys)
    # TrimToDuration
    cam = evaluate_camera(show, duration, False)
    for j, k in enumerate(keys):
        if keys[0]['pictureStart'] + k['time'] > duration:
            nk = dict(centerX=cam['centerX'], version=0.0, centerY=cam['centerY'], width=cam['width'], height=0.0,
                      tiltY=cam['tiltY'], tiltX=cam['tiltX'], roll=cam['roll'], ease=cam['ease'],
                      pictureStart=0.0, reserve=0.0, duration=0.0, time=duration)
            keys[j] = nk
            del keys[j + 1:]
            break
    keys[0]['duration'] = float(F32(duration))
    show['useRotation'] = rot
    return show


# ---------------------------------------------------------------- picture preparation

def cdiv(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def rgb_to_hls(r, g, b):
    M, m = max(r, g, b), min(r, g, b)
    s = M + m
    L = cdiv(s * 240 + 255, 510)
    if M == m:
        return 0, L, 0
    d = M - m
    S = cdiv(d * 240 + cdiv(s, 2), s) if L <= 120 else cdiv(d * 240 + cdiv(510 - s, 2), 510 - s)
    Rd, Gd, Bd = (cdiv(M * 40 + cdiv(d, 2) - c * 40, d) for c in (r, g, b))
    if r == M:
        hue = Bd - Gd
    elif g == M:
        hue = 80 + Rd - Bd
    else:
        hue = 160 + Gd - Rd
    if hue < 0:
        hue += 240
    if hue > 240:
        hue -= 240
    return hue, L, S


def hue_to_rgb(m1, m2, h):
    if h < 0:
        h += 240
    elif h > 240:
        h -= 240
    if h < 40:
        return m1 + cdiv(h * (m2 - m1) + 20, 40)
    if h < 120:
        return m2
    if h >= 160:
        return m1
    return m1 + cdiv((160 - h) * (m2 - m1) + 20, 40)


def hls_to_rgb(H, L, S):
    m2 = cdiv(L * (240 + S) + 120, 240) if L <= 120 else L + S - cdiv(L * S + 120, 240)
    m1 = 2 * L - m2
    return tuple(cdiv(hue_to_rgb(m1, m2, h) * 255 + 120, 240) for h in (H + 80, H, H - 80))


def check_colour_conversions():
    for rgb, hls in [((255, 0, 0), (0, 120, 240)), ((0, 255, 0), (80, 120, 240)), ((0, 0, 255), (160, 120, 240)),
                     ((255, 128, 0), (20, 120, 240)), ((128, 128, 128), (0, 120, 0)), ((255, 255, 255), (0, 240, 0)),
                     ((0, 0, 0), (0, 0, 0)), ((10, 20, 30), (140, 19, 120))]:
        assert rgb_to_hls(*rgb) == hls, ('RgbToHls', rgb)
    for hls, rgb in [((0, 120, 240), (255, 0, 0)), ((240, 120, 240), (255, 0, 0)), ((255, 120, 240), (255, 96, 0)),
                     ((140, 19, 120), (10, 20, 31)), ((120, 120, 240), (0, 255, 255)), ((77, 200, 0), (213, 213, 213))]:
        assert hls_to_rgb(*hls) == rgb, ('HlsToRgb', hls)


def decode_pixels(loaded):
    """A loaded picture's pixels as (rows, cols, 4) B,G,R,A; alpha 0 unless the picture has 32 bits."""
    pix, bits, palette = loaded
    if bits == 8:
        out = palette[pix].astype(np.uint8)
        out[:, :, 3] = 0
        return out
    out = np.zeros(pix.shape[:2] + (4,), np.uint8)
    if bits == 16:
        w = pix[:, :, 0].astype(np.int64) | pix[:, :, 1].astype(np.int64) << 8
        out[:, :, 0] = (w * 8) % 256
        out[:, :, 1] = (w // 4) % 256
        out[:, :, 2] = (w // 128) % 256
        return out
    out[:, :, :pix.shape[2]] = pix
    return out


def scale_with_border(loaded, TW, TH, tbits, colour, border):
    pix, bits, _ = loaded
    H, W = pix.shape[:2]
    if bits == tbits and (W, H) == (TW, TH) and border == 0:
        return pix.copy()
    src = decode_pixels(loaded)
    vScale = H / (TH - 2 * border)
    hScale = W / (TW - 2 * border)
    out = np.empty((TH, TW, 4), np.uint8)
    out[:] = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255, 0)
    rows = [trunc(vScale * (i - border)) for i in range(border, TH - border)]
    cols = [trunc(hScale * (j - border)) for j in range(border, TW - border)]
    out[border:TH - border, border:TW - border] = src[rows][:, cols]
    return out[:, :, :tbits // 8].copy()


def blur_picture(buf):
    """One in-place pass of (1 2 1 / 2 4 2 / 1 2 1) / 16: row r - 1 and the left neighbour are
    already blurred when a pixel is computed."""
    H, W = buf.shape[:2]
    a = buf[:, :, :3].astype(np.int64)
    for r in range(1, H - 1):
        up, cur, dn = a[r - 1], a[r], a[r + 1]
        rest = (up[:-2] + 2 * up[1:-1] + up[2:] + 4 * cur[1:-1] + 2 * cur[2:] +
                dn[:-2] + 2 * dn[1:-1] + dn[2:]).tolist()
        prev = cur[0].tolist()
        row = []
        for P in rest:
            prev = [(P[c] + 2 * prev[c]) >> 4 for c in range(3)]
            row.append(prev)
        a[r, 1:-1] = row
    buf[:, :, :3] = a


def tint_picture(buf, colour):
    hue, _, sat = rgb_to_hls(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255)
    table = np.array([hls_to_rgb(hue, L, sat)[::-1] for L in range(241)], np.uint8)  # B,G,R per lightness
    bgr = buf[:, :, :3].astype(np.int64)
    s = bgr.max(2) + bgr.min(2)
    buf[:, :, :3] = table[(s * 240 + 255) // 510]


def adjust_contrast_brightness(buf, contrast, brightness):
    # Single precision throughout, as for the border: the 0.02 factor is a float, and so is every
    # product and sum it enters (a double reading moves some values by one).
    f = F32(0.02)
    gain = f * F32(contrast)
    offset = f * F32(brightness - 50) * F32(92) + f * F32(contrast - 50) * F32(-128)
    v = offset + gain * buf[:, :, :3].astype(F32)
    buf[:, :, :3] = np.where(v >= 255, 255, np.where(v <= 0, 0, np.trunc(v))).astype(np.uint8)


def make_video_safe(buf):
    bgr = buf[:, :, :3]
    if (bgr < 18).any() or (bgr > 234).any():
        buf[:, :, :3] = (86 * bgr.astype(np.int64) + 1548) // 100


def prepare_picture(loaded, trailer, settings):
    pix, bits, _ = loaded
    H, W = pix.shape[:2]
    size = trailer['border']
    # In single precision: 2 per cent of 100 pixels is then 1 pixel (0.99999997 in double).
    border = trunc(F32(size) * F32(0.005) * F32(W)) if size > 0 else 0
    depth = 24 if settings.get('IgnoreAlpha', 1) else min(32, max(bits, 24))
    out = scale_with_border(loaded, W + 2 * border, H + 2 * border, depth, trailer['matte'], border)
    if trailer['preblur'] > 0:
        blur_picture(out)
    if size < 0:
        tint_picture(out, trailer['matte'])
    contrast, brightness = trailer['cb'] & 255, (trailer['cb'] >> 8) & 255
    if not (49 <= contrast <= 51 and 49 <= brightness <= 51):
        adjust_contrast_brightness(out, contrast, brightness)
    if settings.get('VideoColors', 1):
        make_video_safe(out)
    return out


def read_placeholder(path):
    """The 1-bit placeholder bitmap as a 24-bit picture: a set bit is white, whatever the colour table."""
    b = open(path, 'rb').read()
    off = struct.unpack_from('<I', b, 10)[0]
    W, H, _, bpp = struct.unpack_from('<iiHH', b, 18)
    assert bpp == 1 and H > 0
    stride = (W + 31) // 32 * 4
    out = np.zeros((H, W, 3), np.uint8)
    for i in range(H):
        for k in range(W // 8):
            byte = b[off + i * stride + k]
            for bit in range(8):
                if byte & (0x80 >> bit):
                    out[i, 8 * k + bit] = 255
    return out


def placeholder_frame(ph, W, H):
    return scale_with_border((ph, 24, None), W, H, 32, 0, 0)


# ---------------------------------------------------------------- samplers

def fill_value(u):
    return np.array([17, 17, 17, 255 if u == 3 else 0], np.uint8)


def sample_axis(src, x, y, w, h, N, T, quality, lineCode):
    U, O, u = src.shape
    x, y, w, h = float(x), float(y), float(w), float(h)
    stepX = w / N
    stepY = h / T
    yOffset = 0.5 * stepY * lineCode
    fill = fill_value(u)
    out = np.empty((T, N, 4), np.uint8)
    xs_list = []
    xs = x
    for i in range(N):
        xs_list.append(xs)
        xs += stepX
    nearest = quality <= 50
    if not nearest:
        # Scratch row: one source row, then fill from byte u*O-4 on (alpha 0 for 32 bits), wide
        # enough for any span read past the right edge.
        margin_px = 64 + trunc(abs(stepX)) * 2 + 32
        scratch0 = np.zeros(u * (O + margin_px), np.int64)
        scratch0[u * O - 4:] = 17
        if u == 4:
            for px in range(O - 1, O + margin_px):
                scratch0[4 * px + 3] = 0
        # horizontal tables
        W = np.zeros((N, O + margin_px), np.int64)
        recipH = np.zeros(N, np.int64)
        for i in range(N):
            xs = xs_list[i]
            D = trunc(xs)
            xe = xs + stepX
            n = (trunc(xe) - D) & 0xFF
            p = trunc(256 * (1 - (xs - D))) & 0xFF
            q = trunc(256 * (xe - trunc(xe)))
            if q < 0:
                # A span ending left of x = 0 gets a negative last weight from the truncation
                # toward zero, and the unsigned sums then wrap into garbage: such a span takes
                # its start column alone (the fill margin when D < 0, else column 0).
                p, q, n = 256, 0, 0
            total = (p + q + 256 * n) & 0xFFFF
            start = O if (D < 0 or D >= O - n) else D
            W[i, start] += p
            W[i, start + 1:start + n + 1] += 256
            W[i, start + n + 1] += q
            recipH[i] = (1 << 20) // total
        vx0 = max(0, trunc(x))
        vx1 = min(O - 1, trunc(x + w + 16))
    acc = y + yOffset if OPTS['offset_first'] else y
    for r in range(T):
        y0 = acc if OPTS['offset_first'] else acc + yOffset
        acc += stepY
        J = trunc(y0)
        L = trunc(y0 + stepY) - J
        if not (J >= 0 and J + L + 1 < U and trunc(x) < O):
            out[r] = fill
            continue
        if nearest:
            for i in range(N):
                xs = xs_list[i]
                if 0 <= xs < O:
                    px = src[J, trunc(xs)]
                    out[r, i, :3] = px[:3]
                    out[r, i, 3] = 255 if u == 3 else px[3]
                else:
                    out[r, i] = fill
            continue
        a = trunc(256 * (1 - (y0 - J)))
        ye = y0 + stepY
        b = trunc(256 * (ye - trunc(ye)))
        totalV = (a + b + 256 * max(L - 1, 0)) & 0xFFFF
        recipV = (1 << 20) // totalV
        scratch = scratch0.copy()
        if vx1 > vx0:
            cols = src[:, vx0:vx1, :].astype(np.int64)
            s = a * cols[J] + b * cols[J + L]
            for k in range(J + 1, J + L):
                s = s + 256 * cols[k]
            val = ((s * recipV) & 0xFFFFFFFF) >> 20
            scratch[u * vx0:u * vx1] = (val & 0xFF).reshape(-1)
        R = scratch.reshape(-1, u)
        sums = W @ R  # (N, u)
        res = ((sums * recipH[:, None]) & 0xFFFFFFFF) >> 20
        out[r, :, :u] = (res & 0xFF).astype(np.uint8)
        if u == 3:
            out[r, :, 3] = 255
    return out


def sample_rotated(src, x, y, w, h, roll, tiltY, tiltX, N, T, quality, lineCode):
    U, O, u = src.shape
    x, y, w, h = float(x), float(y), float(w), float(h)
    roll, tiltY, tiltX = float(roll), float(tiltY), float(tiltX)
    stepY = h / T
    yOffset = 0.5 * stepY * lineCode
    fill = fill_value(u)
    out = np.empty((T, N, 4), np.uint8)
    kH = tiltY * h / 360
    kV = tiltX * w / 360
    cx = x + w / 2
    cy = y + h / 2
    th = roll * math.pi / 180
    c, sn = math.cos(th), math.sin(th)
    srcf = src.astype(np.float64)
    for r in range(T):
        if OPTS['along_first']:
            al = r / T
            XL = x - kV + 2 * kV * al
            YL = y + kH + (h - 2 * kH) * al + yOffset
            XR = x + w + kV - 2 * kV * al
            YR = y - kH + (h + 2 * kH) * al + yOffset
        else:
            XL = x - kV + 2 * kV * r / T
            YL = y + kH + (h - 2 * kH) * r / T + yOffset
            XR = x + w + kV - 2 * kV * r / T
            YR = y - kH + (h + 2 * kH) * r / T + yOffset
        XL2 = cx + c * (XL - cx) + sn * (YL - cy)
        YL2 = cy - sn * (XL - cx) + c * (YL - cy)
        XR2 = cx + c * (XR - cx) + sn * (YR - cy)
        YR2 = cy - sn * (XR - cx) + c * (YR - cy)
        dx = (XR2 - XL2) / N
        dy = (YR2 - YL2) / N
        tx = max(1, abs(trunc(0.5 * (XR - XL) / N)))
        ty = max(1, abs(trunc(0.5 * (h - 2 * kH) / T)))
        sx, sy = XL2, YL2
        for i in range(N):
            if tx <= sx <= O - tx - 1 and ty <= sy <= U - ty - 1:
                X0, Y0 = trunc(sx), trunc(sy)
                if quality < 50:
                    px = src[Y0, X0]
                    out[r, i, :3] = px[:3]
                    out[r, i, 3] = 255 if u == 3 else px[3]
                else:
                    fx = sx - X0
                    fy = sy - Y0
                    for ch in range(u):
                        P00 = srcf[Y0, X0, ch]
                        P10 = srcf[Y0, X0 + tx, ch]
                        P01 = srcf[Y0 + ty, X0, ch]
                        P11 = srcf[Y0 + ty, X0 + tx, ch]
                        A = P00 + fx * (P10 - P00)
                        B = P01 + fx * (P11 - P01)
                        out[r, i, ch] = trunc(A + fy * (B - A))
                    if u == 3:
                        out[r, i, 3] = 255
            else:
                out[r, i] = fill
            sx += dx
            sy += dy
    return out


# ---------------------------------------------------------------- frame renderer

def blend(target, other, position):
    weight = 1 - (1 + math.cos(3.1414 * position)) / 2
    t = target.astype(np.float64)
    o = other.astype(np.float64)
    return np.trunc(weight * t + (1 - weight) * o).astype(np.uint8)


def render_frame(show, st, pic, time, fieldMode, firstField, W, H, blur):
    quality = 0 if st['draft'] else 100
    secondField = (fieldMode == 2) != bool(st.get('FieldSwap', 0))
    if time < 1:
        time = 0
    mode = st['aspectMode']
    a = F32(0.75) if mode == 5626 else F32(F32(mode - mode % 5) * F32(0.0001))
    cam = evaluate_camera(show, time, secondField)
    shifted = firstField != bool(st.get('FlopTopField', 0))
    lineCode = 1 if fieldMode != 0 and not shifted else 0
    PH = F32(pic.shape[0])
    x = cam['centerX'] - cam['width'] / F32(2)
    y = PH - cam['centerY'] - a * cam['width'] / F32(2)
    w = cam['width']
    h = a * cam['width']
    if show['useRotation']:
        out = sample_rotated(pic, x, y, w, h, cam['roll'], cam['tiltY'], cam['tiltX'], W, H, quality, lineCode)
    else:
        out = sample_axis(pic, x, y, w, h, W, H, quality, lineCode)
    if blur:
        if fieldMode == 1:
            et, em = time - 1, 2
        elif fieldMode == 2:
            et, em = time, 1
        else:
            et, em = time - 1, 2
        if et < 1:
            et = 0
        tmp = render_frame(show, st, pic, et, em, firstField, W, H, False)
        out = blend(out, tmp, 0.5)
    if mode == 5626:
        bands = trunc(H / 8 + 0.5)
        for i in range(bands):
            out[i] = (17, 17, 17, 255)
            out[H - 1 - i] = (17, 17, 17, 255)
    return out


def host_frame(show, st, pic, part, total, D, fieldRendering, W, H):
    t2 = trunc(part / total * D * 2.0 + 0.5)
    fieldMode = (2 if t2 % 2 else 1) if fieldRendering else 0
    time = t2 // 2
    return render_frame(show, st, pic, time, fieldMode, fieldMode != 2, W, H, st['blur'])


def oracle_frames(show, st, pic, frames, first, last, W, H):
    res = []
    for i in range(first, last + 1):
        if not st['fields']:
            buf = host_frame(show, st, pic, i, frames, frames, False, W, H)
        else:
            buf = np.empty((H, W, 4), np.uint8)
            for f in range(2):
                fb = host_frame(show, st, pic, 2 * i + f, 2 * frames, frames, True, W, H)
                buf[f::2] = fb[f::2]
        res.append(buf[::-1])  # raw frames are top-down
    return res


# ---------------------------------------------------------------- cases

def picture(kind):
    """A test picture as loaded: (pixels, bits per pixel, colour table or None). Pixels are rows
    bottom-up, (rows, cols, bytes) as B,G,R(,A), or (rows, cols) colour indices for 8 bits."""
    seeds = {'p97': 1, 'p100': 2, 'a80': 3, 'wide': 4, 'tall': 5, 'safe': 6, 'safe1': 6, 'pal8': 7, 'grey8': 8, 'w16': 9}
    rng = np.random.default_rng(seeds[kind])
    shapes = {'tall': (300, 200, 3), 'p97': (61, 97, 3), 'p100': (100, 100, 3), 'a80': (50, 80, 4),
              'wide': (90, 700, 3), 'w16': (59, 91, 2)}
    if kind in shapes:
        pix = rng.integers(0, 256, shapes[kind], dtype=np.uint8)
        return pix, 8 * pix.shape[2], None  # w16: 16-bit words, low byte first
    if kind in ('safe', 'safe1'):
        # Every value within the video-safe 18..234; safe1 has one red of 240.
        pix = rng.integers(18, 235, (61, 97, 3), dtype=np.uint8)
        if kind == 'safe1':
            pix[40, 33, 2] = 240
        return pix, 24, None
    palette = np.zeros((256, 4), np.uint8)
    if kind == 'grey8':
        palette[:, :3] = np.arange(256)[:, None]
    else:
        palette[:, :3] = rng.integers(0, 256, (256, 3))
    return rng.integers(0, 256, (57, 83), dtype=np.uint8), 8, palette


# name, picture, duration, keys, render options, settings, frame range, size
K_ZOOM = ['t=20,x=50,y=30,w=20']
CASES = [
    ('zoom-out-to-in', 'p97', 30, K_ZOOM, [], {}, (0, 29), (64, 48)),
    ('zoom-in-strong', 'p97', 20, ['t=0,x=40,y=30,w=12', 't=19,x=44,y=28,w=6,ease=none'], [], {}, (0, 19), (64, 48)),
    ('pan-none', 'p97', 20, ['t=0,x=30,y=30,w=40', 't=16,x=62,y=25,w=40,ease=none:nocurves'], [], {}, (0, 19), (64, 48)),
    ('integral-corner', 'p100', 8, ['t=0,x=34,y=72,w=48', 't=4,x=34,y=72,w=48'], [], {}, (0, 1), (48, 36)),
    ('x10.5-corner', 'p100', 8, ['t=0,x=34.5,y=72,w=48', 't=4,x=34.5,y=72,w=48'], [], {}, (0, 1), (48, 36)),
    ('non-integral', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], [], {}, (0, 11), (64, 48)),
    ('edges-left-top', 'p97', 8, ['t=0,x=8,y=6,w=60', 't=4,x=90,y=58,w=30'], [], {}, (0, 7), (64, 48)),
    ('right-of-picture', 'p97', 8, ['t=0,x=140,y=30,w=40', 't=4,x=140,y=30,w=40'], [], {}, (0, 1), (64, 48)),
    ('top-rows', 'p97', 8, ['t=0,x=48,y=10,w=60', 't=4,x=48,y=52,w=60'], ['--draft'], {}, (0, 7), (64, 48)),
    ('wide-zoom-out', 'wide', 8, ['t=0,x=350,y=45,w=700', 't=4,x=600,y=45,w=700'], [], {}, (0, 7), (40, 30)),
    ('odd-size', 'p97', 12, ['t=0,x=40,y=30,w=50.5', 't=8,x=55,y=33,w=33.3'], [], {}, (0, 11), (41, 37)),
    ('aspect-16-9', 'p97', 10, ['t=0,x=40,y=30,w=50', 't=8,x=55,y=33,w=70'], ['--aspect', '16:9'], {}, (0, 9), (64, 36)),
    ('letterbox', 'p97', 10, ['t=0,x=40,y=30,w=50', 't=8,x=55,y=33,w=70'], ['--aspect', 'letterbox'], {}, (0, 9), (64, 48)),
    ('letterbox-486', 'p97', 6, ['t=0,x=40,y=30,w=50', 't=4,x=55,y=33,w=70'], ['--aspect', 'letterbox'], {}, (1, 2), (40, 486)),
    ('draft', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=85.37'], ['--draft'], {}, (0, 11), (64, 48)),
    ('fields', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], ['--fields'], {}, (0, 11), (64, 48)),
    ('fields-swap', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], ['--fields'],
     {'FieldSwap': 1}, (0, 11), (64, 48)),
    ('fields-flop', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], ['--fields'],
     {'FlopTopField': 1}, (0, 11), (64, 48)),
    ('swap-progressive', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], [],
     {'FieldSwap': 1}, (0, 11), (64, 48)),
    ('blur', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], ['--blur'], {}, (0, 11), (64, 48)),
    ('blur-fields', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], ['--blur', '--fields'],
     {}, (0, 11), (64, 48)),
    ('blur-flop-progr', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9', 't=8,x=51.13,y=27.71,w=45.37'], ['--blur'],
     {'FlopTopField': 1}, (0, 11), (64, 48)),
    ('roll', 'p97', 12, ['t=0,x=48,y=30,w=40,roll=0', 't=8,x=50,y=31,w=44,roll=90'], [], {}, (0, 11), (64, 48)),
    ('roll-zoom-out', 'wide', 8, ['t=0,x=350,y=45,w=300,roll=10', 't=6,x=300,y=40,w=500,roll=-20'], [], {},
     (0, 7), (40, 30)),
    ('tilts', 'p97', 12, ['t=0,x=48,y=30,w=40,tiltx=20,tilty=-35', 't=8,x=50,y=31,w=44,roll=15,tiltx=-60,tilty=80'],
     [], {}, (0, 11), (64, 48)),
    ('tilts-draft-fields', 'p97', 12,
     ['t=0,x=48,y=30,w=40,tiltx=20,tilty=-35', 't=8,x=50,y=31,w=44,roll=15,tiltx=-60,tilty=80'],
     ['--draft', '--fields'], {}, (0, 11), (64, 48)),
    ('rotation-always', 'p97', 8, ['t=0,x=33.3,y=31.7,w=37.9', 't=6,x=51.13,y=27.71,w=45.37'], [],
     {'AlwaysUseRotation': 1}, (0, 7), (64, 48)),
    ('ease-codes', 'p97', 40, ['t=0,x=20,y=20,w=30,ease=inout:20', 't=10,x=70,y=40,w=50,ease=in:40',
                               't=20,x=71,y=20,w=20,ease=out:60', 't=30,x=30,y=35,w=60,ease=none:nocurves',
                               't=36,x=40,y=30,w=55'], [], {}, (0, 39), (48, 36)),
    ('ease-speed-920', 'p97', 12, ['t=0,x=20,y=20,w=30,ease=inout:920', 't=10,x=70,y=40,w=50'], [], {},
     (0, 11), (48, 36)),
    ('easetype-in', 'p97', 30, ['t=0,x=20,y=20,w=30', 't=10,x=70,y=40,w=50', 't=20,x=71,y=41,w=20'], [],
     {'EaseType': 1}, (0, 29), (48, 36)),
    ('easetype-out-nocurves', 'p97', 30, ['t=0,x=20,y=20,w=30', 't=10,x=70,y=40,w=50', 't=20,x=71,y=41,w=20'], [],
     {'EaseType': 18}, (0, 29), (48, 36)),
    ('hermite-damping', 'p97', 30, ['t=0,x=10,y=20,w=30', 't=10,x=60,y=22,w=31', 't=20,x=61,y=40,w=50',
                                    't=26,x=20,y=41,w=20'], ['--fields'], {}, (0, 29), (48, 36)),
    ('alpha-area', 'a80', 8, ['t=0,x=20,y=20,w=50', 't=6,x=70,y=40,w=30'], [], {'IgnoreAlpha': 0}, (0, 7), (48, 36)),
    ('alpha-draft', 'a80', 8, ['t=0,x=20,y=20,w=50', 't=6,x=70,y=40,w=30'], ['--draft'], {'IgnoreAlpha': 0},
     (0, 7), (48, 36)),
    ('alpha-rotated', 'a80', 8, ['t=0,x=20,y=20,w=50,roll=20', 't=6,x=70,y=40,w=30,tiltx=30'], [],
     {'IgnoreAlpha': 0}, (0, 7), (48, 36)),
    ('alpha-ignored', 'a80', 8, ['t=0,x=20,y=20,w=50', 't=6,x=70,y=40,w=30'], [], {}, (0, 7), (48, 36)),
    ('draft-edges', 'p97', 8, ['t=0,x=8,y=6,w=60', 't=4,x=90,y=58,w=30'], ['--draft'], {}, (0, 7), (64, 48)),
    ('below-picture', 'p97', 8, ['t=0,x=48,y=50.3,w=60', 't=4,x=47.6,y=66.6,w=59.3'], [], {}, (0, 7), (64, 48)),
    ('left-span-in-0', 'p97', 8, ['t=0,x=12.3,y=30,w=30', 't=4,x=12.3,y=30,w=30'], [], {}, (0, 1), (64, 48)),
    ('offset-order', 'p97', 8, ['t=0,x=48.5,y=37.96,w=43.764', 't=4,x=48.5,y=37.96,w=43.764'], ['--fields'], {},
     (0, 1), (64, 48)),
    ('blur-alpha-fields', 'a80', 8, ['t=0,x=20,y=20,w=50', 't=6,x=70,y=40,w=30'], ['--blur', '--fields'],
     {'IgnoreAlpha': 0}, (0, 7), (48, 36)),
    ('letterbox-blur-fields', 'p97', 10, ['t=0,x=40,y=30,w=50,roll=5', 't=8,x=55,y=33,w=70'],
     ['--aspect', 'letterbox', '--blur', '--fields'], {'FlopTopField': 1}, (0, 9), (64, 48)),
    ('curved-roll', 'p97', 30, ['t=0,x=48,y=30,w=40,roll=0,ease=inout', 't=10,x=50,y=31,w=44,roll=40,ease=out:10',
                                't=20,x=45,y=29,w=42,roll=-30'], [], {'EaseType': 16}, (0, 29), (48, 36)),
    ('two-threads-offset', 'p97', 8, ['t=0,x=33.3,y=31.7,w=37.9', 't=6,x=51.13,y=27.71,w=45.37,roll=3'],
     ['--threads', '2'], {'MultiProcOffset': 1}, (0, 7), (41, 37)),
    ('ease-step-type', 'p97', 20, ['t=0,x=30,y=30,w=40', 't=8,x=60,y=25,w=50,ease=inout:0:nocurves',
                                   't=14,x=40,y=30,w=45'], [], {'EaseType': 4}, (0, 19), (48, 36)),
    ('key-1001-none', 'p97', 12, ['t=0,x=30,y=30,w=40,ease=inout:0:nocurves', 't=10,x=60,y=25,w=50'], [],
     {'EaseType': 3}, (0, 11), (48, 36)),
    ('trimmed', 'p97', 30, ['t=0,x=30,y=30,w=40', 't=20,x=60,y=25,w=50'], ['--frames', '12'], {}, (0, 11), (48, 36)),
    ('rescaled', 'p97', 20, ['t=0,x=30,y=30,w=40', 't=10,x=60,y=25,w=50', 't=16,x=40,y=35,w=30'],
     ['--frames', '33'], {'RescaleShow': 1}, (0, 32), (48, 36)),
    ('tilt-extremes', 'p97', 12, ['t=0,x=48,y=30,w=40,tiltx=90,tilty=-90,roll=180', 't=8,x=50,y=31,w=60,roll=-135,tiltx=-90,tilty=90'],
     [], {}, (0, 11), (48, 36)),
    ('fields-swap-flop', 'p97', 12, ['t=0,x=33.3,y=31.7,w=37.9,roll=1', 't=8,x=51.13,y=27.71,w=45.37'], ['--fields'],
     {'FieldSwap': 1, 'FlopTopField': 1}, (0, 11), (64, 48)),
    ('letterbox-720x486', 'p97', 6, ['t=0,x=40,y=30,w=50', 't=4,x=55,y=33,w=70'], ['--aspect', 'letterbox'], {},
     (2, 2), (720, 486)),
    ('tall-zoom-out', 'tall', 10, ['t=0,x=100,y=150,w=200', 't=8,x=120,y=140,w=387.7'], [], {}, (0, 9), (40, 30)),
    ('tall-zoom-out-fields', 'tall', 10, ['t=0,x=100,y=150,w=200', 't=8,x=120,y=140,w=387.7,roll=12'],
     ['--fields', '--blur'], {}, (0, 9), (40, 30)),
    ('two-threads', 'p97', 8, ['t=0,x=33.3,y=31.7,w=37.9', 't=6,x=51.13,y=27.71,w=45.37'], ['--threads', '2'],
     {}, (0, 7), (41, 37)),
    ('trim-key-start', 'p97', 10, ['t=0,x=30,y=30,w=40', 't=4,x=60,y=25,w=50', 't=8,x=40,y=35,w=45'],
     ['--frames', '7'], {}, (0, 6), (48, 36)),
]
# Picture starts of their own for keys of a case's show (key index: frames).
KEY_PICTURE_STARTS = {'trim-key-start': {1: 2.0, 2: 2.0}}


# Picture preparation: name, picture, trailer options, settings, render options, size. The trailer
# options are matte (0xBBGGRR), border (per cent, -1 tint), preblur and cb (contrast, brightness);
# 'missing' moves the picture away after the show is made, 'unreadable' puts a 1-bit BMP in its place.
K_PREP = ['t=0,x=60,y=45,w=110', 't=6,x=45,y=35,w=60']
K_WIDE = ['t=0,x=12,y=10,w=40', 't=6,x=690,y=85,w=48']
K_ROLL = ['t=0,x=60,y=45,w=110,roll=10', 't=6,x=45,y=35,w=60,tiltx=20']
PREP_CASES = [
    ('border-1-none', 'p97', dict(border=1, matte=0x3366CC), {}, [], (48, 36)),
    ('border-1-wide', 'wide', dict(border=1, matte=0x3366CC, keys=K_WIDE), {}, [], (48, 36)),
    ('border-1-tall', 'tall', dict(border=1, matte=0xFF00FF, keys=['t=0,x=10,y=10,w=40', 't=6,x=190,y=295,w=30']),
     {}, [], (48, 36)),
    ('border-2-p100', 'p100', dict(border=2, matte=0xFF00FF, keys=['t=0,x=10,y=10,w=40', 't=6,x=90,y=95,w=30']),
     {}, [], (48, 36)),
    ('border-10', 'p97', dict(border=10, matte=0x3366CC), {}, [], (48, 36)),
    ('border-50', 'p97', dict(border=50, matte=0xFFFFFF), {}, [], (48, 36)),
    ('border-100', 'p97', dict(border=100, matte=0x0000FF), {}, [], (48, 36)),
    ('border-250', 'p97', dict(border=250, matte=0x00FF00), {}, ['--draft'], (48, 36)),
    ('tint', 'p97', dict(border=-1, matte=0x2080E0), {}, [], (48, 36)),
    ('tint-grey-minus7', 'p97', dict(border=-7, matte=0x808080), {}, [], (48, 36)),
    ('cb-50-50', 'p97', dict(cb=(50, 50)), {}, [], (48, 36)),
    ('cb-51-49', 'p97', dict(cb=(51, 49)), {}, [], (48, 36)),
    ('cb-52-50', 'p97', dict(cb=(52, 50)), {}, [], (48, 36)),
    ('cb-49-52', 'p97', dict(cb=(49, 52)), {}, [], (48, 36)),
    ('cb-100-100', 'p97', dict(cb=(100, 100)), {}, [], (48, 36)),
    ('cb-0-0', 'p97', dict(cb=(0, 0)), {}, [], (48, 36)),
    ('cb-30-80', 'p97', dict(cb=(30, 80)), {}, [], (48, 36)),
    ('preblur', 'p97', dict(preblur=1), {}, [], (48, 36)),
    ('preblur-border', 'p97', dict(preblur=5, border=10, matte=0xFF8000), {}, [], (48, 36)),
    ('preblur-negative', 'p97', dict(preblur=-3), {}, [], (48, 36)),
    ('video-inside', 'safe', {}, {'VideoColors': 1}, [], (48, 36)),
    ('video-outside', 'p97', {}, {'VideoColors': 1}, [], (48, 36)),
    ('video-one-pixel', 'safe1', {}, {'VideoColors': 1}, [], (48, 36)),
    ('video-matte-outside', 'safe', dict(border=10, matte=0x000000), {'VideoColors': 1}, [], (48, 36)),
    ('video-matte-inside', 'safe', dict(border=10, matte=0x808080), {'VideoColors': 1}, [], (48, 36)),
    ('pal8-border', 'pal8', dict(border=10, matte=0x102030), {}, [], (48, 36)),
    ('pal8-video', 'pal8', {}, {'VideoColors': 1}, [], (48, 36)),
    ('grey8', 'grey8', {}, {}, [], (48, 36)),
    ('words16-border', 'w16', dict(border=10, matte=0x102030), {}, [], (48, 36)),
    ('words16-all', 'w16', dict(border=-1, matte=0x2080E0, preblur=1, cb=(30, 80)), {'VideoColors': 1}, [],
     (48, 36)),
    ('alpha-kept-border', 'a80', dict(border=10, matte=0x405060), {'IgnoreAlpha': 0}, [], (48, 36)),
    ('alpha-ignored-border', 'a80', dict(border=10, matte=0x405060), {'IgnoreAlpha': 1}, [], (48, 36)),
    ('alpha-kept-all', 'a80', dict(border=-1, matte=0x30C060, preblur=1, cb=(30, 80)),
     {'IgnoreAlpha': 0, 'VideoColors': 1}, [], (48, 36)),
    ('combo-border', 'p97', dict(border=10, matte=0x00FFFF, preblur=1, cb=(30, 80)), {'VideoColors': 1}, [],
     (48, 36)),
    ('combo-tint-fields', 'p97', dict(border=-1, matte=0xC04020, preblur=1, cb=(100, 100)), {'VideoColors': 1},
     ['--fields', '--blur'], (48, 36)),
    ('combo-pal8-rotated', 'pal8', dict(border=50, matte=0x8000FF, preblur=1, cb=(52, 50), keys=K_ROLL),
     {'VideoColors': 1}, [], (48, 36)),
    ('placeholder-48x36', 'p97', dict(missing=True), {'ShowPicError': 0}, [], (48, 36)),
    ('placeholder-203x151', 'p97', dict(missing=True, border=10, cb=(0, 0)), {'ShowPicError': 0},
     ['--fields', '--blur', '--aspect', 'letterbox'], (203, 151)),
    ('placeholder-unreadable', 'p97', dict(unreadable=True), {'ShowPicError': 0}, [], (64, 48)),
]


def all_cases():
    for name, pk, dur, keys, ropts, settings, rng, size in CASES:
        yield dict(name=name, pic=pk, dur=dur, keys=keys, ropts=ropts, settings=settings, range=rng, size=size,
                   prep=None)
    for name, pk, prep, settings, ropts, size in PREP_CASES:
        yield dict(name=name, pic=pk, dur=8, keys=prep.get('keys', K_PREP), ropts=ropts, settings=settings,
                   range=(0, 5), size=size, prep=prep)


def check_integral(frames, pic):
    # One source pixel per output pixel at an integral corner: (i, r) shows (10 + i + 1, 10 + r).
    out = frames[0][::-1]
    T, N = out.shape[:2]
    for r in range(T):
        assert (out[r, :, :3] == pic[10 + r, 11:11 + N, :3]).all(), 'integral corner'


def check_half(frames, pic):
    # x = 10.5: three source columns weighted 128, 256, 128.
    out = frames[0][::-1]
    T, N = out.shape[:2]
    for r in range(T):
        row = pic[10 + r].astype(np.int64)
        want = (128 * row[10:10 + N] + 256 * row[11:11 + N] + 128 * row[12:12 + N]) * 2048 >> 20
        assert (out[r, :, :3] == want[:, :3]).all(), 'x = 10.5 corner'


SELF_CHECKS = {'integral-corner': check_integral, 'x10.5-corner': check_half}


def run(cmd, env):
    p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise RuntimeError(' '.join(cmd) + ': ' + p.stderr.decode(errors='replace'))
    return p.stdout


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('--tool', default=os.path.join(here, '..', 'build', 'native', 'Tools', 'vellumdrifter',
                                                   'vellumdrifter'))
    ap.add_argument('--keep')
    ap.add_argument('--only', action='append')
    ap.add_argument('--other-order', action='store_true',
                    help='add the vertical half-line offset before accumulating the rows, and take r / T first '
                         'in the rotated row ends; the frames then differ from the product\'s')
    args = ap.parse_args()
    if args.other_order:
        OPTS.update(offset_first=True, along_first=True)
    work = args.keep or tempfile.mkdtemp(prefix='independent-frames-')
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, 'config'))
    bad = 0
    try:
        check_colour_conversions()
        placeholder = read_placeholder(os.path.join(here, '..', 'Vellumdrifter', 'Edit', 'win32', 'res',
                                                    'Placeholder133.bmp'))
        for case in all_cases():
            name, pk, dur, keyargs, ropts, settings = (case[k] for k in ('name', 'pic', 'dur', 'keys', 'ropts',
                                                                        'settings'))
            (first, last), (W, H) = case['range'], case['size']
            prep = case['prep'] or {}
            settings = {'VideoColors': 0, **settings}
            if args.only and name not in args.only:
                continue
            loaded = picture(pk)
            bmp = os.path.join(work, pk + '.bmp')
            if not os.path.exists(bmp):
                write_bmp(bmp, loaded[0], loaded[2])
            if prep.get('missing') or prep.get('unreadable'):
                bmp = shutil.copy(bmp, os.path.join(work, name + '.bmp'))
            vdx = os.path.join(work, name + '.vdx')
            cmd = [args.tool, 'new', bmp, '-o', vdx, '--duration', str(dur)]
            for k in keyargs:
                cmd += ['--key', k]
            run(cmd, env)
            if name in KEY_PICTURE_STARTS:
                set_key_picture_starts(vdx, KEY_PICTURE_STARTS[name])
            if case['prep'] is not None:
                write_trailer(vdx, prep.get('matte', 0), prep.get('border', 0), prep.get('preblur', 0),
                              *prep.get('cb', (50, 50)))
            if prep.get('missing'):
                os.remove(bmp)
            if prep.get('unreadable'):
                shutil.copy(os.path.join(here, '..', 'Vellumdrifter', 'Edit', 'win32', 'res', 'Placeholder133.bmp'),
                            bmp)
            sdir = os.path.join(work, 'settings-' + name)
            os.makedirs(sdir, exist_ok=True)
            ini = '[Vellumdrifter]\r\n' + ''.join('%s=%d\r\n' % kv for kv in settings.items())
            open(os.path.join(sdir, 'Vellumdrifter.ini'), 'w', newline='').write(ini)
            frames = int(ropts[ropts.index('--frames') + 1]) if '--frames' in ropts else dur
            raw = run([args.tool, 'render', vdx, '-o', '-', '--size', '%dx%d' % (W, H), '--rate', '30',
                       '--range', '%d-%d' % (first, last), '--settings', sdir] + ropts, env)
            st = dict(settings)
            st['draft'] = '--draft' in ropts
            st['blur'] = '--blur' in ropts
            st['fields'] = '--fields' in ropts
            amode = {'4:3': 7500, '16:9': 5625, 'letterbox': 5626}
            if '--aspect' in ropts:
                st['aspectMode'] = amode[ropts[ropts.index('--aspect') + 1]]
            elif 'AspectMode' in settings:
                st['aspectMode'] = settings['AspectMode']
            else:
                # Nothing names the camera's shape: the tool takes the frame's own, snapped to
                # 4:3 and 16:9 when it is within a thousandth of them.
                m = int(math.floor(H * 10000.0 / W + 0.5))
                m = 7500 if abs(m - 7500) <= 10 else 5625 if abs(m - 5625) <= 10 else m
                st['aspectMode'] = 5625 if m == 5626 else min(max(m, 100), 100000)
            keys, trailer = read_show(vdx)
            if prep.get('missing') or prep.get('unreadable'):
                # The camera plays no part: every frame is the placeholder stretched over it.
                mine = [placeholder_frame(placeholder, W, H)[::-1]] * (last - first + 1)
            else:
                prepared = prepare_picture(loaded, trailer, settings)
                show = read_into_show(keys, st, frames, prepared.shape)
                mine = oracle_frames(show, st, prepared, frames, first, last, W, H)
                if name in SELF_CHECKS:
                    SELF_CHECKS[name](mine, prepared)
            theirs = np.frombuffer(raw, np.uint8)
            expect = W * H * 4 * len(mine)
            if theirs.size != expect:
                print('%-22s tool wrote %d bytes, expected %d' % (name, theirs.size, expect))
                bad += 1
                continue
            theirs = theirs.reshape(len(mine), H, W, 4)
            diff = 0
            worst = None
            for fi, m in enumerate(mine):
                d = int(np.count_nonzero(m != theirs[fi]))
                if d and worst is None:
                    idx = np.argwhere(m != theirs[fi])[0]
                    worst = (first + fi, int(idx[0]), int(idx[1]), int(idx[2]), int(m[tuple(idx)]),
                             int(theirs[fi][tuple(idx)]))
                diff += d
            total = expect
            print('%-22s %7d bytes  %6d differ%s' % (name, total, diff,
                  '' if not diff else '  first: frame %d line %d col %d byte %d oracle %d tool %d' % worst))
            if diff:
                bad += 1
    except RuntimeError as e:
        print(e)
        return 2
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    print('%d case(s) differ' % bad if bad else 'all frames match')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
