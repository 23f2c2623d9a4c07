#!/usr/bin/python3
"""Prints the sizes that xlrd reads from a workbook's first sheet.

usage: xls_sizes.py FILE ROWS
"widths=" the width of each column that has one, in 1/256 of a digit; "heights=" the height of each of the
first ROWS rows, in 1/20 point ("-" for a row without its own).
"""
import sys

import xlrd


def main():
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
    sheet = book.sheet_by_index(0)
    widths = [str(sheet.colinfo_map[col].width) for col in sorted(sheet.colinfo_map)]
    heights = [str(sheet.rowinfo_map[row].height) if row in sheet.rowinfo_map else "-"
               for row in range(int(sys.argv[2]))]
    print(f"widths={','.join(widths)} heights={','.join(heights)}")


main()
