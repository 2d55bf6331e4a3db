#!/usr/bin/env python3
"""Puts the page's style, script and the compiled core into its HTML: one file, nothing fetched.

The core's WebAssembly is carried packed: gzip (by zopfli, its smallest form), then written in a
base-85 alphabet of its own, which the page decodes and the browser's DecompressionStream
unpacks. The page's own script loses only its comments and blanks (terser, no renaming, no
rewriting: it reads as written); the core's generated loader is minified outright. The page is to
stay small enough to mail and to open at once: at most 200 KB with every calculator.

Usage: assemble_page.py PAGE_DIR CORE.js CORE.wasm OUT.html VERSION
"""
import os
import re
import subprocess
import sys

CEILING = 200_000  # 200 KB, as a mail or a disk counts them

# Printable ASCII but for what could end or confuse the element it sits in: < > & quotes,
# the backslash, the backquote and the space. 85 of them, in order.
ALPHABET = ''.join(c for c in map(chr, range(33, 127)) if c not in '<>&"\'\\`/')[:85]
assert len(ALPHABET) == 85 and len(set(ALPHABET)) == 85


def base85(data: bytes) -> str:
    """Every 4 bytes as 5 digits, big-endian; a last group of n bytes as n + 1 digits."""
    out = []
    for at in range(0, len(data), 4):
        group = data[at:at + 4]
        value = int.from_bytes(group.ljust(4, b'\0'), 'big')
        digits = []
        for _ in range(5):
            value, digit = divmod(value, 85)
            digits.append(ALPHABET[digit])
        out.append(''.join(reversed(digits))[:len(group) + 1])
    return ''.join(out)


def packed(wasm_path: str) -> str:
    gz = subprocess.run(['zopfli', '-c', '--gzip', wasm_path], check=True,
                        capture_output=True).stdout
    return base85(gz), len(gz)


def terser(path: str, *options: str) -> str:
    env = dict(os.environ, NODE_PATH='/usr/share/nodejs')
    return subprocess.run(['terser', path, '--comments', 'false', *options], check=True,
                          capture_output=True, text=True, env=env).stdout


def lean_css(css: str) -> str:
    """Without comments and the blanks around its lines (no string in it holds either)."""
    css = re.sub(r'/\*.*?\*/', '', css, flags=re.S)
    return '\n'.join(line.strip() for line in css.splitlines() if line.strip())


def main() -> None:
    page_dir, core_js, core_wasm, out, version = sys.argv[1:6]
    with open(os.path.join(page_dir, 'ranvelo.html'), encoding='utf-8') as f:
        # Its lines without their indentation: the page holds no <pre> or <textarea> text.
        page = '\n'.join(line.strip() for line in f.read().splitlines() if line.strip()) + '\n'

    with open(os.path.join(page_dir, 'page.css'), encoding='utf-8') as f:
        style = lean_css(f.read())
    script = terser(os.path.join(page_dir, 'page.js'))
    loader = terser(core_js, '--compress', '--mangle')
    wasm, gz_size = packed(core_wasm)
    # Inside <script> and <style>, only "</" could end the element early.
    style, script, loader = (part.replace('</', '<\\/') for part in (style, script, loader))
    for mark, text in (('/*@STYLE@*/', style), ('/*@CORE@*/', loader), ('@CORE_WASM@', wasm),
                       ('/*@SCRIPT@*/', script), ('@VERSION@', version)):
        page = page.replace(mark, text)
    data = page.encode('utf-8')
    with open(out, 'wb') as f:
        f.write(data)
    sizes = (f'page {len(data)} bytes: core {os.path.getsize(core_wasm)} bytes, gzip {gz_size}, '
             f'written {len(wasm)}; loader {len(loader)}; script {len(script.encode())}; '
             f'style {len(style.encode())}')
    print(sizes)
    if len(data) > CEILING:
        sys.exit(f'ranvelo.html is {len(data)} bytes, more than {CEILING} ({sizes})')


main()
