#!/usr/bin/python3
"""The benchmark's export written with XlsxWriter in constant-memory mode, as the peer to measure against.

    workbook_peer.py ROWS FILE

Writes the same cells as workbook_benchmark's .xlsx (values, types, fonts, widths, date format) and
prints one line: "<milliseconds> <peak resident KiB> <file bytes>". The time covers the workbook only,
not the interpreter's start-up. Exits with 3 when XlsxWriter is not installed.
"""
import datetime
import os
import resource
import sys
import time

try:
    import xlsxwriter
except ImportError:
    print("python3-xlsxwriter no está instalado", file=sys.stderr)
    sys.exit(3)

COLUMNS = 20
TYPES = "NCCDNNCNDL"
FIRST_DATA_ROW = 5  # 0-based: titles in rows 0 and 1, headings in row 4
BASE = datetime.date(2024, 1, 1)
SERIAL_BASE = (BASE - datetime.date(1899, 12, 30)).days


def main():
    rows = int(sys.argv[1])
    path = sys.argv[2]
    start = time.perf_counter()
    book = xlsxwriter.Workbook(path, {"constant_memory": True, "use_zip64": True})
    sheet = book.add_worksheet()
    narrow = "Arial Narrow"
    title = book.add_format({"font_name": narrow, "font_size": 12, "bold": True})
    heading = book.add_format({"font_name": narrow, "font_size": 10, "bold": True})
    boxed = book.add_format({"font_name": narrow, "font_size": 10, "bold": True, "border": 1})
    plain = book.add_format({"font_name": "Arial", "font_size": 10})
    date = book.add_format({"font_name": "Arial", "font_size": 10, "num_format": "dd/mm/yyyy"})
    for c in range(COLUMNS):
        sheet.set_column(c, c, 8 if TYPES[c % 10] == "N" else 20)
    sheet.write_string(0, 0, "Benchmark", title)
    sheet.write_string(1, 0, "Renglones generados", heading)
    for c in range(COLUMNS):
        sheet.write_string(4, c, "Columna %d" % (c + 1), boxed)

    write_number = sheet.write_number
    write_string = sheet.write_string
    write_boolean = sheet.write_boolean
    for n in range(rows):
        r = FIRST_DATA_ROW + n
        serial = SERIAL_BASE + n % 366
        for c in range(COLUMNS):
            kind = c % 10
            if kind == 0:
                write_number(r, c, n + 1, plain)
            elif kind == 1:
                write_string(r, c, "Trabajador %d Peña Muñoz" % n, plain)
            elif kind == 2:
                write_string(r, c, "Capacitación en seguridad e higiene, módulo %d" % c, plain)
            elif kind == 3 or kind == 8:
                write_number(r, c, serial, date)
            elif kind == 4:
                write_number(r, c, (n % 70000) * 1.5, plain)
            elif kind == 5:
                write_number(r, c, 70000 + n, plain)
            elif kind == 6:
                write_string(r, c, "CC-%d" % (n % 97), plain)
            elif kind == 7:
                write_number(r, c, n % 500, plain)
            else:
                write_boolean(r, c, n % 2 == 0, plain)
    book.close()
    ms = (time.perf_counter() - start) * 1000
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print("%d %d %d" % (round(ms), peak, os.path.getsize(path)))


if __name__ == "__main__":
    main()
