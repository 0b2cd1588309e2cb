"""Prints a workbook's first sheet as JSON, the same shape for .xls (xlrd) and .xlsx (openpyxl):
{"cells": [{"r", "c", "t", "v", "font", "size", "bold"}...], "widths": {"column": characters}}.
Rows and columns count from 1; "t" is text, number, date, bool or blank."""
import datetime
import json
import sys


def read_xls(path):
    import xlrd

    book = xlrd.open_workbook(path, formatting_info=True)  # the code page is the workbook's own
    sheet = book.sheet_by_index(0)
    kinds = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "date",
             xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_BLANK: "blank", xlrd.XL_CELL_EMPTY: "blank"}
    cells = []
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            font = book.font_list[book.xf_list[sheet.cell_xf_index(r, c)].font_index]
            value = bool(cell.value) if cell.ctype == xlrd.XL_CELL_BOOLEAN else cell.value
            cells.append({"r": r + 1, "c": c + 1, "t": kinds.get(cell.ctype, "other"), "v": value,
                          "font": font.name, "size": font.height / 20, "bold": bool(font.bold)})
    widths = {str(c + 1): info.width / 256 for c, info in sheet.colinfo_map.items()}
    return {"cells": cells, "widths": widths}


def read_xlsx(path):
    import openpyxl
    from openpyxl.utils import column_index_from_string

    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    kinds = {"s": "text", "inlineStr": "text", "n": "number", "d": "date", "b": "bool"}
    cells = []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                kind, value = "blank", ""
            else:
                kind, value = kinds.get(cell.data_type, "other"), cell.value
            if isinstance(value, (datetime.datetime, datetime.date)):
                kind, value = "date", value.strftime("%Y-%m-%d")
            if kind == "blank" and not cell.has_style:
                continue
            cells.append({"r": cell.row, "c": cell.column, "t": kind, "v": value, "font": cell.font.name,
                          "size": float(cell.font.sz or 0), "bold": bool(cell.font.b)})
    widths = {}
    for letter, dim in sheet.column_dimensions.items():
        for c in range(dim.min or column_index_from_string(letter), (dim.max or dim.min or 0) + 1):
            widths[str(c)] = dim.width
    return {"cells": cells, "widths": widths}


if __name__ == "__main__":
    target = sys.argv[1]
    result = read_xlsx(target) if target.lower().endswith(".xlsx") else read_xls(target)
    json.dump(result, sys.stdout, ensure_ascii=False)
