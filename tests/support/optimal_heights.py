#!/usr/bin/python3
"""Prints the height, in 1/20 point, that LibreOffice finds optimal for each of the first ROWS rows of a
workbook's first sheet, as it opens the file.

usage: optimal_heights.py PROFILE_DIR FILE ROWS
"""
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def connect(profile):
    pipe = f"vantrel{os.getpid()}"
    office = subprocess.Popen(
        ["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--invisible", "--norestore",
         f"--accept=pipe,name={pipe};urp;"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
    for _ in range(600):
        try:
            context = resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
            return office, context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        except Exception:  # not listening yet
            time.sleep(0.1)
    raise RuntimeError("LibreOffice did not start")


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
