#!/usr/bin/env python3
"""Writes Radiora's long-text files ENGLISHTEXT.TXT and GERMANTEXT.TXT (Windows code page
1252, CR LF) from english_text.py and german_text.py, and converts the caption files
ENGLISHCONTROLS.TXT and GERMANCONTROLS.TXT when they are UTF-8. Run it after editing a text."""
import os

here = os.path.dirname(os.path.abspath(__file__))


def load(name):
    scope = {}
    exec(open(os.path.join(here, name), encoding='utf-8').read(), scope)
    return scope['T']


def write(name, header, rows):
    lines = ['// ' + header] + ['%d:%s' % (n, rows[n]) for n in sorted(rows)]
    with open(os.path.join(here, name), 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('cp1252'))


write('ENGLISHTEXT.TXT', "Radiora's long texts: row n of 0..255 is the help of control n", load('english_text.py'))
write('GERMANTEXT.TXT', "Radiora: lange Texte; Zeile n von 0..255 ist die Hilfe des Elements n", load('german_text.py'))
for name in ('ENGLISHCONTROLS.TXT', 'GERMANCONTROLS.TXT'):
    path = os.path.join(here, name)
    data = open(path, 'rb').read()
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError:
        continue
    lines = text.replace('\r\n', '\n').rstrip('\n').split('\n')
    with open(path, 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('cp1252'))
