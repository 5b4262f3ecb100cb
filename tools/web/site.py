#!/usr/bin/env python3
"""Puts the browser edition's folder together.

  site.py stage ASSETS STAGE    the assets as the page preloads them: the
                                effects' WAVs made Ogg Vorbis (a tenth of the
                                size; the same length to the sample)
  site.py page PAGE_DIR OUT ICON_SVG
                                the page, its manifest, its icons and a
                                service worker that caches every file of OUT
"""
import hashlib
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
    if not os.path.exists(path) or open(path, encoding='utf-8').read() != table:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(table)
    # Files no longer in the assets leave the stage too.
    for folder, _, files in os.walk(out):
        rel = os.path.relpath(folder, out)
        for name in files:
            src = os.path.join(assets, rel, name)
            wav = os.path.join(assets, rel, name[:-4] + '.wav') if name.endswith('.ogg') else None
            if not os.path.exists(src) and not (wav and os.path.exists(wav)):
                os.remove(os.path.join(folder, name))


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


def page(page_dir, out, logo_svg):
    for name in ('index.html', 'manifest.webmanifest'):
        shutil.copy2(os.path.join(page_dir, name), os.path.join(out, name))
    for size, padding in ((192, 0.12), (512, 0.12), (180, 0.08)):
        path = os.path.join(out, 'icon-%d.png' % size)
        if newer(logo_svg, path):
            icon(logo_svg, size, path, padding)
    # The worker's cache is named after the files' contents, so a new build
    # replaces the old cache and an unchanged one keeps it.
    files = sorted(n for n in os.listdir(out) if n != 'sw.js' and os.path.isfile(os.path.join(out, n)))
    digest = hashlib.sha256()
    for n in files:
        digest.update(n.encode())
        with open(os.path.join(out, n), 'rb') as f:
            digest.update(f.read())
    with open(os.path.join(page_dir, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    listed = ',\n  '.join("'./%s'" % n for n in ['', *files] if n != '')
    worker = worker.replace("'@FILES@'", "'./',\n  " + listed).replace('@VERSION@', digest.hexdigest()[:16])
    with open(os.path.join(out, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'stage':
        stage(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == 'page':
        page(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)
