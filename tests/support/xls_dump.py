#!/usr/bin/python3
"""Prints what a reader of our own making could not vouch for: a workbook as xlrd reads it.

usage: xls_dump.py FILE [SHEET!CELL ...]
Each sheet: "[name] rows x cols", then one line per row, cells joined by "|": t:text, n:number,
d:yyyy-mm-dd hh:mm:ss (followed by the number for a day before March 1900), b:bool; blank and empty cells
are empty. Each CELL asked for: its font, colours, number format, borders (left, right, top, bottom) and
wrapping.
"""
import sys

import xlrd


def text_of(book, cell):
    if cell.ctype == xlrd.XL_CELL_TEXT:
        return "t:" + cell.value
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return "n:" + repr(cell.value).removesuffix(".0")
    if cell.ctype == xlrd.XL_CELL_DATE:
        try:
            y, m, d, hh, mm, ss = xlrd.xldate_as_tuple(cell.value, book.datemode)
        except xlrd.xldate.XLDateAmbiguous:
            # Days 1 to 60 of the 1900 system, which counts a 29 February 1900: xlrd's datetime reads them
            # as Excel shows them but for that day, so the number comes too.
            moment = xlrd.xldate.xldate_as_datetime(cell.value, book.datemode)
            return f"d:{moment:%Y-%m-%d %H:%M:%S} ({cell.value:g})"
        return f"d:{y:04}-{m:02}-{d:02} {hh:02}:{mm:02}:{ss:02}"
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return "b:" + str(bool(cell.value))
    return ""


def colour(book, index):
    rgb = book.colour_map.get(index)
    return "none" if rgb is None else "%02X%02X%02X" % rgb


def describe(book, sheet, row, col):
    xf = book.xf_list[sheet.cell_xf_index(row, col)]
    font = book.font_list[xf.font_index]
    border = xf.border
    fill = colour(book, xf.background.pattern_colour_index) if xf.background.fill_pattern else "none"
    lines = (border.left_line_style, border.right_line_style, border.top_line_style, border.bottom_line_style)
    return (f"font={font.name} colour={colour(book, font.colour_index)} fill={fill} "
            f"format={book.format_map[xf.format_key].format_str} borders={','.join(map(str, lines))} "
            f"wrap={xf.alignment.text_wrapped}")


def main():
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
    for sheet in book.sheets():
        print(f"[{sheet.name}] {sheet.nrows} x {sheet.ncols}")
        for row in range(sheet.nrows):
            print("|".join(text_of(book, sheet.cell(row, col)) for col in range(sheet.ncols)))
    for name in sys.argv[2:]:
        sheet_name, cell = name.split("!")
        letters = cell.rstrip("0123456789")
        row = int(cell[len(letters):]) - 1
        col = sum((ord(c) - 64) * 26 ** i for i, c in enumerate(reversed(letters))) - 1
        print(name, describe(book, book.sheet_by_name(sheet_name), row, col))


main()
