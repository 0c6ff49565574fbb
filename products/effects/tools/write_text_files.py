#!/usr/bin/env python3
"""Writes an effects product's long and short language files from the Python tables in its
texts folder, in Windows code page 1252 with CR LF line ends:

  write_text_files.py <texts folder> <product name>

reads english_text.py, german_text.py (long texts: row n of 0..399 is the hover help of
control n, the rows from 400 on are messages) and english_text2.py, german_text2.py (short
texts), each defining T = {row: text}, and writes ENGLISHTEXT.TXT, GERMANTEXT.TXT,
ENGLISHTEXT2.TXT and GERMANTEXT2.TXT beside them. Rows from 310 on are written with the "x"
prefix of the 400-slot files (x90 is row 400). A backslash in a text is a line break (in the
long texts only from row 257 on; rows up to 256 keep it, so they must not hold one).

It stops with a message, writing nothing, when a row would be read wrongly by the program:
a digit among the three characters before a colon (the reader takes it for a row of its own),
a line break, a character outside code page 1252, a row longer than its table keeps (511
characters for long texts, 79 for short ones), a backslash in a long-text row up to 256, or
rows that differ between the two languages. Run it after editing a table."""
import os
import sys

LANGUAGES = (('ENGLISH', 'english'), ('GERMAN', 'german'))
KINDS = (('TEXT.TXT', '_text.py', 511, 'long texts'), ('TEXT2.TXT', '_text2.py', 79, 'short texts'))


def load(path):
    scope = {}
    with open(path, encoding='utf-8') as f:
        exec(f.read(), scope)
    return scope['T']


def stray_colon(line, start):
    """The first colon from start on that the program would read as an entry, or -1: one with a
    digit among the three characters before it (the row number in front of the text counts
    too; a digit in the fourth place is ignored)."""
    for i in range(start, len(line)):
        if line[i] == ':' and any(line[j].isdigit() for j in range(max(0, i - 3), i)):
            return i
    return -1


def problems_of(name, rows, limit, long_texts):
    found = []
    for n, text in sorted(rows.items()):
        where = '%s row %d' % (name, n)
        if not 0 <= n <= 999:
            found.append('%s: the row number is out of range' % where)
        if '\r' in text or '\n' in text:
            found.append('%s: a line break (write a backslash instead)' % where)
        line = '%s:%s' % (row_number(n), text)
        at = stray_colon(line, len(line) - len(text))
        if at >= 0:
            found.append('%s: "%s" would start a row of its own' % (where, line[max(0, at - 4):at + 1]))
        try:
            size = len(text.encode('cp1252'))
        except UnicodeEncodeError:
            found.append('%s: a character outside code page 1252' % where)
            size = len(text)
        if size > limit:
            found.append('%s: %d characters, the table keeps %d' % (where, size, limit))
        if long_texts and n <= 256 and '\\' in text:
            found.append('%s: a backslash, which rows up to 256 show as it is' % where)
    return found


def row_number(n):
    return 'x%d' % (n - 310) if n >= 310 else '%d' % n


def file_bytes(product, language, kind, rows):
    lines = ['// %s: %s, %s.' % (product, kind, language.capitalize()),
             '// Written by products/effects/tools/write_text_files.py from the tables beside this file;',
             '// change the tables, not this file. A row is a number, a colon and the text; an x before',
             '// the number adds 310. A backslash is a line break.',
             '']
    lines += ['%s:%s' % (row_number(n), rows[n]) for n in sorted(rows)]
    return ('\r\n'.join(lines) + '\r\n').encode('cp1252')


def main(argv):
    if len(argv) != 3:
        sys.stderr.write('usage: write_text_files.py <texts folder> <product name>\n')
        return 1
    folder, product = argv[1], argv[2]
    outputs, problems = [], []
    for suffix, source, limit, kind in KINDS:
        tables = {}
        for language, lower in LANGUAGES:
            name = language + suffix
            rows = load(os.path.join(folder, lower + source))
            tables[language] = rows
            problems += problems_of(name, rows, limit, suffix == 'TEXT.TXT')
            outputs.append((os.path.join(folder, name), file_bytes(product, language, kind, rows)))
        english, german = set(tables['ENGLISH']), set(tables['GERMAN'])
        for n in sorted(english ^ german):
            problems.append('row %d of the %s is in only one language' % (n, kind))
    if problems:
        sys.stderr.write('\n'.join(problems) + '\n')
        return 1
    for path, data in outputs:
        with open(path, 'wb') as f:
            f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
