#!/usr/bin/python3
"""Prints the height, in 1/20 point, that LibreOffice finds optimal for each of the first ROWS rows of a
workbook's first sheet, as it opens the file.

usage: optimal_heights.py PROFILE_DIR FILE ROWS
"""
import os
import sys

import uno
from com.sun.star.beans import PropertyValue

from office import connect


def main():
    profile, path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    office, desktop = connect(profile)
    try:
        hidden = PropertyValue(Name="Hidden", Value=True)
        document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                (hidden,))
        rows = document.Sheets.getByIndex(0).Rows
        heights = []
        for row in range(count):
            rows.getByIndex(row).OptimalHeight = True
            heights.append(round(rows.getByIndex(row).Height * 1440 / 2540))
        print(" ".join(map(str, heights)))
        document.close(True)
    finally:
        try:
            desktop.terminate()
        except Exception:  # the office is gone already
            pass
        office.wait(timeout=30)


main()
