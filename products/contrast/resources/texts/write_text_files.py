#!/usr/bin/env python3
"""Writes Depthon's language files <LANGUAGE>CONTROLS.TXT, <LANGUAGE>TEXT.TXT and
<LANGUAGE>TEXT2.TXT (Windows code page 1252, CR LF) from english.py and german.py. Run it
after editing a text."""
import os

here = os.path.dirname(os.path.abspath(__file__))


def load(name):
    scope = {}
    exec(open(os.path.join(here, name), encoding='utf-8').read(), scope)
    return scope


def write(name, header, rows):
    lines = ['// ' + header] + ['%d:%s' % (n, rows[n]) for n in sorted(rows)]
    with open(os.path.join(here, name), 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('cp1252'))


for language, texts, headers in (
        ('ENGLISH', load('english.py'),
         ("Depthon's control captions by control id",
          "Depthon's long texts: row n of 0..255 is the help of control n",
          "Depthon's short texts: menu items, titles and messages")),
        ('GERMAN', load('german.py'),
         ('Depthon: Beschriftungen der Elemente nach Nummer',
          'Depthon: lange Texte; Zeile n von 0..255 ist die Hilfe des Elements n',
          'Depthon: kurze Texte, Menüpunkte, Titel und Meldungen'))):
    write(language + 'CONTROLS.TXT', headers[0], texts['CONTROLS'])
    write(language + 'TEXT.TXT', headers[1], texts['TEXT'])
    write(language + 'TEXT2.TXT', headers[2], texts['TEXT2'])
