#!/usr/bin/python3
"""Makes a workbook with a data validation in LibreOffice, or reads its validations, after an edit of its own.

usage: validations.py PROFILE_DIR make FILE
       validations.py PROFILE_DIR read FILE[:rows|columns:AT:COUNT]...
make: values in A2:A4 and, on C5:C10, a list of allowed values from $A$2:$A$4, saved as Excel 97.
read: a line for each file: each run of cells of a column of A1:E16 under a validation, and its formula, as
"C7:C12 $A$4:$A$6"; before that, COUNT rows or columns inserted before AT (from 0), or deleted from there when
COUNT is negative. One LibreOffice reads them all.
"""
import os
import sys

import uno
from com.sun.star.beans import PropertyValue

from office import connect


def validated_runs(sheet):
    runs = []  # column, first row, last row, formula
    for col in range(5):
        for row in range(16):
            validation = sheet.getCellByPosition(col, row).Validation
            if validation.Type.value == "ANY":
                continue
            formula = validation.getFormula1()
            if runs and runs[-1][0] == col and runs[-1][2] == row - 1 and runs[-1][3] == formula:
                runs[-1][2] = row
            else:
                runs.append([col, row, row, formula])
    return " ".join(f"{chr(65 + col)}{first + 1}:{chr(65 + col)}{last + 1} {formula}"
                    for col, first, last, formula in runs)


def edit(sheet, kind, at, count):
    lines = sheet.Rows if kind == "rows" else sheet.Columns
    if count > 0:
        lines.insertByIndex(at, count)
    else:
        lines.removeByIndex(at, -count)


def main():
    profile, action = sys.argv[1], sys.argv[2]
    office, desktop = connect(profile)
    try:
        hidden = PropertyValue(Name="Hidden", Value=True)
        if action == "make":
            document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
            sheet = document.Sheets.getByIndex(0)
            for row, text in enumerate(("yes", "no", "maybe"), start=1):
                sheet.getCellByPosition(0, row).String = text
            cells = sheet.getCellRangeByName("C5:C10")
            validation = cells.Validation
            validation.Type = uno.Enum("com.sun.star.sheet.ValidationType", "LIST")
            validation.setFormula1("$A$2:$A$4")
            cells.Validation = validation
            document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(sys.argv[3])),
                                (PropertyValue(Name="FilterName", Value="MS Excel 97"),))
            document.close(True)
            return
        for item in sys.argv[3:]:
            path, *change = item.split(":")
            document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                    (hidden,))
            sheet = document.Sheets.getByIndex(0)
            if change:
                edit(sheet, change[0], int(change[1]), int(change[2]))
            print(validated_runs(sheet))
            document.close(True)
    finally:
        try:
            desktop.terminate()
        except Exception:  # the office is gone already
            pass
        office.wait(timeout=30)


main()
