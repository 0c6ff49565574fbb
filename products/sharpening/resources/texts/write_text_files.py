#!/usr/bin/env python3
"""Writes Keenwick's language files from the Python tables beside this script, in Windows code
page 1252 with CR LF line ends: <LANGUAGE>CONTROLS.TXT (control captions), <LANGUAGE>TEXT.TXT
(long texts; row n of 0..255 is the help of control n) and <LANGUAGE>TEXT2.TXT (short texts)
for English and German. Run it after editing a table."""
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


for language, words in (('ENGLISH', ('control captions', 'long texts', 'short texts')),
                        ('GERMAN', ('Beschriftungen', 'lange Texte', 'kurze Texte'))):
    lower = language.lower()
    write(language + 'CONTROLS.TXT', 'Keenwick: ' + words[0], load(lower + '_controls.py'))
    write(language + 'TEXT.TXT', 'Keenwick: ' + words[1], load(lower + '_text.py'))
    write(language + 'TEXT2.TXT', 'Keenwick: ' + words[2], load(lower + '_text2.py'))
