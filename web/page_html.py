#!/usr/bin/env python3
"""Writes the site's index.html with its style sheet inlined (minified), so
that the first paint waits for no other file.

    python3 web/page_html.py INDEX_HTML STYLE_CSS OUTPUT
"""
import sys

LINK = '<link rel="stylesheet" href="page.css">'


def main():
    page_path, css_path, out_path = sys.argv[1:4]
    with open(page_path, encoding='utf-8') as f:
        page = f.read()
    with open(css_path, encoding='utf-8') as f:
        css = f.read().strip()
    if page.count(LINK) != 1:
        sys.exit(f'{page_path}: no single {LINK} to inline')
    if '</style' in css.lower():
        sys.exit(f'{css_path}: "</style" would end the inlined sheet')
    with open(out_path, 'w', encoding='utf-8') as f:
        f.write(page.replace(LINK, f'<style>{css}</style>'))


if __name__ == '__main__':
    main()
