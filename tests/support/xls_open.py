#!/usr/bin/python3
"""Prints each of the files that xlrd cannot open, with its error; nothing when it opens them all.

usage: xls_open.py FILE...
"""
import sys

import xlrd


def main():
    for name in sys.argv[1:]:
        try:
            book = xlrd.open_workbook(name, formatting_info=True, logfile=open("/dev/null", "w"))
            for sheet in book.sheets():
                sheet.nrows
        except Exception as error:  # every failure counts, whatever its kind
            print(f"{name}: {error}")


main()
