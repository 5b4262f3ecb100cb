#!/usr/bin/env python3
"""Puts the browser edition's folder together.

  site.py stage ASSETS STAGE    the assets as the page loads them: the
                                effects' WAVs made Ogg Vorbis (a tenth of the
                                size; the same length to the sample), and
                                STAGE/../later.txt, the length of each sound,
                                which the page fetches behind the first rooms
  site.py page PAGE_DIR APP STAGE OUT ICON_SVG
                                the site: the compiled game of APP under names
                                that change with their contents, the sounds of
                                STAGE in one bundle, the page, its manifest,
                                its icons, a service worker that caches every
                                file, and each file's Brotli and gzip forms
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def stage(assets, out):
    os.makedirs(out, exist_ok=True)
    renamed = {}
    for folder, _, files in os.walk(assets):
        rel = os.path.relpath(folder, assets)
        dest = os.path.normpath(os.path.join(out, rel))
        os.makedirs(dest, exist_ok=True)
        for name in files:
            src = os.path.join(folder, name)
            if rel == 'sounds' and name == 'README.md':
                continue
            if rel == 'sounds' and name.endswith('.wav'):
                ogg = name[:-4] + '.ogg'
                renamed[name] = ogg
                if newer(src, os.path.join(dest, ogg)):
                    subprocess.run(['oggenc', '-Q', '-q', '3', '-o', os.path.join(dest, ogg), src], check=True)
                continue
            if rel == 'sounds' and name == 'sounds.txt':
                continue
            if newer(src, os.path.join(dest, name)):
                shutil.copy2(src, os.path.join(dest, name))
    # The sound table names the new files; everything else in it stands.
    with open(os.path.join(assets, 'sounds', 'sounds.txt'), encoding='utf-8') as f:
        table = f.read()
    for wav, ogg in renamed.items():
        table = re.sub(r'(?<=\s)' + re.escape(wav) + r'(?=\s|$)', ogg, table)
    path = os.path.join(out, 'sounds', 'sounds.txt')
    write_if_changed(path, table)
    # The game starts before its sounds arrive: their lengths, which the
    # rules count in, are measured here.
    lengths = ''.join('sounds/%s %r\n' % (name, ogg_seconds(os.path.join(out, 'sounds', name)))
                      for name in sound_files(out))
    write_if_changed(os.path.join(os.path.dirname(os.path.normpath(out)), 'later.txt'), lengths)
    # Files no longer in the assets leave the stage too.
    for folder, _, files in os.walk(out):
        rel = os.path.relpath(folder, out)
        for name in files:
            src = os.path.join(assets, rel, name)
            wav = os.path.join(assets, rel, name[:-4] + '.wav') if name.endswith('.ogg') else None
            if not os.path.exists(src) and not (wav and os.path.exists(wav)):
                os.remove(os.path.join(folder, name))


def write_if_changed(path, text):
    if not os.path.exists(path) or open(path, encoding='utf-8').read() != text:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


def sound_files(stage_assets):
    """The staged sound files in the order of the sound table: the effects
    and the menu's music come before the later rooms' tracks."""
    names = []
    with open(os.path.join(stage_assets, 'sounds', 'sounds.txt'), encoding='utf-8') as f:
        for line in f:
            words = line.split()
            if len(words) >= 2 and not words[0].startswith('#') and words[1] not in names:
                names.append(words[1])
    return names


def ogg_seconds(path):
    """Samples over rate, as the game's loader reckons an Ogg Vorbis file."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, rate, granule = 0, 0, 0
    while pos + 27 <= len(data):
        if data[pos:pos + 4] != b'OggS':
            sys.exit('%s: damaged Ogg stream at byte %d' % (path, pos))
        segments = data[pos + 26]
        body = sum(data[pos + 27:pos + 27 + segments])
        if pos == 0:
            packet = data[pos + 27 + segments:]
            if packet[:7] != b'\x01vorbis':
                sys.exit('%s: an Ogg file without Vorbis sound' % path)
            rate = int.from_bytes(packet[12:16], 'little')
        g = int.from_bytes(data[pos + 6:pos + 14], 'little')
        if g != (1 << 64) - 1:
            granule = g
        pos += 27 + segments + body
    if rate == 0 or granule == 0:
        sys.exit('%s: has no samples' % path)
    return granule / rate


def icon(logo_svg, size, path, padding):
    """The logo on the game's ink colour, square, with room around it for
    launchers that cut the icon into a circle."""
    with open(logo_svg, encoding='utf-8') as f:
        logo = f.read()
    logo = re.sub(r'<\?xml[^>]*>', '', logo)
    inner = size * (1 - 2 * padding)
    offset = size * padding
    root = re.search(r'<svg\b[^>]*>', logo)
    tag = re.sub(r'\s(width|height)="[^"]*"', '', root.group(0))
    tag = tag.replace('<svg', '<svg x="%g" y="%g" width="%g" height="%g"' % (offset, offset, inner, inner), 1)
    logo = logo[:root.start()] + tag + logo[root.end():]
    wrapper = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
               '<rect width="100%%" height="100%%" fill="#2F2A44"/>%s</svg>') % (size, size, logo)
    tmp = path + '.svg'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(wrapper)
    subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', path, tmp], check=True)
    os.remove(tmp)


def digest_of(*paths):
    h = hashlib.sha256()
    for p in paths:
        with open(p, 'rb') as f:
            h.update(f.read())
    return h.hexdigest()[:12]


def bundle(stage_assets, path):
    """The sounds in one file, fetched in one request: a line of JSON naming
    each file and its size, then the files one after another, in the order
    the game wants them, so each is usable as soon as its bytes are in."""
    names = sound_files(stage_assets)
    blobs = []
    for n in names:
        with open(os.path.join(stage_assets, 'sounds', n), 'rb') as f:
            blobs.append(f.read())
    head = json.dumps({'files': [['sounds/' + n, len(b)] for n, b in zip(names, blobs)]}).encode() + b'\n'
    data = head + b''.join(blobs)
    if not os.path.exists(path) or open(path, 'rb').read() != data:
        with open(path, 'wb') as f:
            f.write(data)


# Already compressed: a second pass gains nothing.
STORED = ('.png', '.br', '.gz')


def compress(path):
    for suffix, command in (('.br', ['brotli', '-f', '-q', '11', '-o']), ('.gz', None)):
        packed = path + suffix
        if not newer(path, packed):
            continue
        if command:
            subprocess.run(command + [packed, path], check=True)
        else:
            with open(packed, 'wb') as f:
                subprocess.run(['gzip', '-9', '-n', '-c', path], stdout=f, check=True)


def page(page_dir, app, stage_assets, out, logo_svg):
    os.makedirs(out, exist_ok=True)
    # The game's files by names that change with their contents: a browser
    # or proxy that keeps an old file can never hand it to a new build.
    names = {}
    for ext in ('js', 'wasm', 'data'):
        src = os.path.join(app, 'trickrooms.' + ext)
        names[ext] = 'trickrooms.%s.%s' % (digest_of(src), ext)
        dst = os.path.join(out, names[ext])
        if not os.path.exists(dst):
            shutil.copyfile(src, dst)
    tmp = os.path.join(out, 'sounds.bundle.tmp')
    bundle(stage_assets, tmp)
    names['sounds'] = 'sounds.%s.bundle' % digest_of(tmp)
    os.replace(tmp, os.path.join(out, names['sounds']))
    current = set(names.values())
    for n in os.listdir(out):
        base = n[:-3] if n.endswith(('.br', '.gz')) else n
        if re.fullmatch(r'(trickrooms\.([0-9a-f]{12}\.)?(js|wasm|data)|sounds\.[0-9a-f]{12}\.bundle)', base) \
                and base not in current:
            os.remove(os.path.join(out, n))
    files = {
        'js': names['js'], 'wasm': names['wasm'], 'data': names['data'],
        'wasmBytes': os.path.getsize(os.path.join(out, names['wasm'])),
        'dataBytes': os.path.getsize(os.path.join(out, names['data'])),
        'bundles': [names['sounds']],
    }
    with open(os.path.join(page_dir, 'index.html'), encoding='utf-8') as f:
        html = f.read()
    html = html.replace('@JS@', names['js']).replace('@FILES@', json.dumps(files))
    write_if_changed(os.path.join(out, 'index.html'), html)
    shutil.copy2(os.path.join(page_dir, 'manifest.webmanifest'), os.path.join(out, 'manifest.webmanifest'))
    for size, padding in ((192, 0.12), (512, 0.12), (180, 0.08)):
        path = os.path.join(out, 'icon-%d.png' % size)
        if newer(logo_svg, path):
            icon(logo_svg, size, path, padding)
    # The worker's cache is named after the files' contents, so a new build
    # replaces the old cache and an unchanged one keeps it.
    shipped = sorted(n for n in os.listdir(out)
                     if n != 'sw.js' and not n.endswith(('.br', '.gz', '.tmp')) and os.path.isfile(os.path.join(out, n)))
    digest = hashlib.sha256()
    for n in shipped:
        digest.update(n.encode())
        with open(os.path.join(out, n), 'rb') as f:
            digest.update(f.read())
    with open(os.path.join(page_dir, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    listed = ',\n  '.join("'./%s'" % n for n in shipped)
    worker = worker.replace("'@FILES@'", "'./',\n  " + listed).replace('@VERSION@', digest.hexdigest()[:16])
    write_if_changed(os.path.join(out, 'sw.js'), worker)
    for n in shipped + ['sw.js']:
        if not n.endswith(STORED):
            compress(os.path.join(out, n))


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'stage':
        stage(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 7 and sys.argv[1] == 'page':
        page(*sys.argv[2:7])
    else:
        sys.exit(__doc__)
