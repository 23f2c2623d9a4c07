#!/usr/bin/python3
"""Random row, column and sheet edits made twice: by LibreOffice on its own document, through its API, and
by the engine (tests/probes/workbook_probe) on the same workbook saved as .xls. After each edit the formulas,
array formulas, names, data validations and conditional formats must read the same, as LibreOffice holds its
document and as it reads the engine's file.

    libre_office_edits.py PROBE FOLDER [--seeds FIRST:LAST] [--seed N...] [--steps N] [--quiet]

One LibreOffice runs for the whole call. Each seed makes one workbook and its edits; a failure prints the
seed, the steps up to the first difference, and how to replay it. The exit status is 1 when a seed failed.

Where LibreOffice and Excel part, the workbook follows Excel, and LibreOffice's reading is mapped to Excel's:
- its sheets have 1,048,576 rows and 16,384 columns: a reference pushed past row 65536 or column IV is an
  error, and an area that ends on the last row or column keeps that end (EXCEL_EDGE);
- an edit that cuts through a multi-cell array formula, or copies part of one, is refused with a message
  that names the block, the inserted lines counted from the insertion point on (ARRAY_CUT); LibreOffice's
  edit is then not made. LibreOffice also refuses an insertion whose new lines would hold only part
  of an array that the insertion moves as a whole, which Excel allows: such edits are not made
  (LIBREOFFICE_ARRAY_BAND);
- an insertion that would push a non-empty cell past the last row or column is refused (EXCEL_FULL);
- a reference across several sheets does not follow an edit of rows or columns on one of them
  (EXCEL_SPANNING); LibreOffice moves it, so its text is put back after each such edit;
- LibreOffice writes a relative whole row (3:3) of its wider sheets as #REF!: whole rows are absolute here
  (LIBREOFFICE_RELATIVE_ROWS);
- a lost reference stays lost when its line is inserted again; LibreOffice brings it back
  (EXCEL_LOST_STAYS_LOST);
- a relative rule of a conditional format or a data validation whose first line is deleted is rebased on the
  first line left; LibreOffice loses it: such deletions are not made (EXCEL_REBASED_RULE).
"""

import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellAddress, CellRangeAddress

ROWS, COLS = 65536, 256  # of a sheet of the workbook
FORMULA_CELLS = 16  # com.sun.star.sheet.CellFlags.FORMULA
CONTENT_CELLS = 1 | 2 | 4 | 16  # values, dates, texts and formulas
RESTART_EVERY = 40  # seeds

# Kinds of reference that the generator leaves out while their mends are under way; each names what the
# engine does wrong with it. Remove an entry once the mend is in main.
OPEN_FAULTS = {
    "conditional format under copies": "copies inserted inside the range of a conditional format or a data "
                                       "validation keep it, where Excel gives them the copied lines' own",
}

# VANTREL_EXPLORE_OPEN_FAULTS=1 makes every kind, to see which of these faults are still there.
if os.environ.get("VANTREL_EXPLORE_OPEN_FAULTS") == "1":
    OPEN_FAULTS = {}


def Property(name, value):
    result = PropertyValue()
    result.Name = name
    result.Value = value
    return result


class Office:
    """One headless LibreOffice with a profile of its own, reached through a pipe."""

    def __init__(self, folder):
        self.pipe = "vantrel_edits_%d_%d" % (os.getpid(), time.monotonic_ns())
        os.makedirs(folder, exist_ok=True)
        profile = os.path.join(folder, "profile")
        self.process = subprocess.Popen(
            ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless",
             "--invisible", "--norestore", "--nologo", "--nodefault",
             "--accept=pipe,name=%s;urp;" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=dict(os.environ, LC_ALL="C.UTF-8"))
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(600):
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if self.process.poll() is not None:
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.1)
        else:
            raise RuntimeError("LibreOffice did not answer")
        self.desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)

    def New(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                 (Property("Hidden", True),))

    def Load(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                 (Property("Hidden", True),))

    def Alive(self):
        try:
            self.desktop.getComponents()
            return True
        except Exception:
            return False

    def Close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()


def Parser(doc):
    parser = doc.createInstance("com.sun.star.sheet.FormulaParser")
    parser.FormulaConvention = uno.getConstantByName("com.sun.star.sheet.AddressConvention.XL_A1")
    parser.CompileEnglish = True
    return parser


def ColumnName(col):  # 1-based
    name = ""
    while col:
        col, rest = divmod(col - 1, 26)
        name = chr(65 + rest) + name
    return name


def ColumnNumber(name):
    number = 0
    for letter in name:
        number = number * 26 + ord(letter) - 64
    return number


# ---------------------------------------------------------------------------------------------------------
# Reading formulas as Excel would hold them

CELL = r"(\$?)([A-Z]{1,3})(\$?)(\d+)"
SHEET = r"((?:\$?\w+\.)?)"
REFERENCE = re.compile(r"(?<![A-Za-z0-9_.$])" + SHEET + CELL + r"(?::" + SHEET + CELL + r")?(?![A-Za-z0-9_(])")
BROKEN = re.compile(r"[A-Za-z0-9_$.:!']*#REF![A-Za-z0-9_$.:!'#]*")
THREE_D = re.compile(r"(\$?[\w#!]+)\.[$A-Z0-9#!]+:(\$?[\w#!]+)\.[$A-Z0-9#!]+")


ONE_SHEET = re.compile(r"(\$?(\w+)\.[$A-Z]+[$0-9]+):\$?(\w+)\.([$A-Z]+[$0-9]+)")


def Broken(text):
    """Every reference that has gone reads #REF!, whatever LibreOffice keeps of its sheet or its address; and
    a reference to a run of one sheet reads as LibreOffice reads it from a file, with the sheet named once."""
    text = BROKEN.sub("#REF!", text)
    return ONE_SHEET.sub(lambda match: "%s:%s" % (match.group(1), match.group(4))
                         if match.group(2) == match.group(3) else match.group(0), text)


TOKENS = re.compile("(?P<broken>" + BROKEN.pattern + ")|" + REFERENCE.pattern)


def ExcelEdges(edit, text, before):
    """LibreOffice's formula after an edit mapped to the size of an Excel 97-2003 sheet (EXCEL_EDGE), given
    its text before the edit: a cell pushed past the last row or column is lost, and so is an area whose
    first cell went or whose end went without lying on the last line. An end on the last line stays there,
    unless lines before the area are deleted, which move it whole: an area never grows by a deletion."""
    if edit.kind == "sheet":
        return text
    ends = [match for match in TOKENS.finditer(before or "")]
    found = iter(ends if len(ends) == len(TOKENS.findall(text)) else [])
    last = ROWS if edit.axis == 0 else COLS

    def Replace(match):
        was = next(found, None)
        if match.group("broken"):
            return match.group(0)
        sheet1, c1, col1, r1, row1, sheet2, c2, col2, r2, row2 = match.groups()[1:]
        if ColumnNumber(col1) > COLS or int(row1) > ROWS:
            return "#REF!"
        if col2 is None:
            return match.group(0)
        end = [int(row2), ColumnNumber(col2)]
        if was is not None and not was.group("broken") and was.group(9) is not None:
            pinned = (int(was.group(11)) if edit.axis == 0 else ColumnNumber(was.group(9))) == last
            start = int(was.group(6)) if edit.axis == 0 else ColumnNumber(was.group(4))
            if pinned and not (edit.kind == "delete" and edit.first < start):
                end[edit.axis] = last
        if end[0] > ROWS or end[1] > COLS:
            return "#REF!"
        return "%s%s%s%s%s:%s%s%s%s%d" % (sheet1, c1, col1, r1, row1, sheet2, c2, ColumnName(end[1]), r2,
                                         end[0])

    return TOKENS.sub(Replace, text)


def Spanning(text):
    """The references of a formula that span several sheets, in order."""
    return [match.group(0) for match in THREE_D.finditer(text) if IsSpanning(match)]


def IsSpanning(match):
    """A reference with two sheets, or one that has lost its sheets (LibreOffice keeps no text of them)."""
    return match.group(1).lstrip("$") != match.group(2).lstrip("$") or "#REF!" in match.group(1)


def WithSpanning(text, spanning):
    """The formula with its references across sheets replaced, in order, by those given."""
    found = iter(spanning)
    return THREE_D.sub(lambda match: next(found) if IsSpanning(match) else match.group(0), text)


def Formulas(sheet):
    """The formula cells of a sheet as (column, row, formula), 0-based, read in one call over the area that
    holds them all; an array formula's cells read "{=...}"."""
    addresses = sheet.queryContentCells(FORMULA_CELLS).getRangeAddresses()
    if not addresses:
        return []
    left = min(a.StartColumn for a in addresses)
    top = min(a.StartRow for a in addresses)
    right = max(a.EndColumn for a in addresses)
    bottom = max(a.EndRow for a in addresses)
    rows = sheet.getCellRangeByPosition(left, top, right, bottom).getFormulaArray()
    return [(left + x, top + y, text) for y, row in enumerate(rows) for x, text in enumerate(row)
            if text.startswith(("=", "{"))]


def RangeText(address):
    return "%s%d:%s%d" % (ColumnName(address.StartColumn + 1), address.StartRow + 1,
                          ColumnName(address.EndColumn + 1), address.EndRow + 1)


def Canonical(rectangles):
    """A set of cells, given as rectangles (first col, first row, last col, last row), as the runs of rows of
    each column, so that two ways of cutting the same cells read alike."""
    runs = {}
    for left, top, right, bottom in rectangles:
        for col in range(left, min(right, 300) + 1):
            runs.setdefault(col, []).append((top, bottom))
    result = []
    for col in sorted(runs):
        merged = []
        for top, bottom in sorted(runs[col]):
            if merged and top <= merged[-1][1] + 1:
                merged[-1] = (merged[-1][0], max(merged[-1][1], bottom))
            else:
                merged.append((top, bottom))
        result.append("%s:%s" % (ColumnName(col), ",".join("%d-%d" % run for run in merged)))
    return " ".join(result)


RANGE_ADDRESS = re.compile(r"\$?([A-Z]+)\$?(\d+)(?::\$?([A-Z]+)\$?(\d+))?")


def Rectangles(text):
    for part in text.split(","):
        match = RANGE_ADDRESS.fullmatch(part.split(".")[-1])
        col1, row1, col2, row2 = match.groups()
        col2, row2 = col2 or col1, row2 or row1
        yield ColumnNumber(col1), int(row1), ColumnNumber(col2), int(row2)


def Joined(rectangles):
    """Rectangles (left, top, right, bottom) with those that line up and touch joined into one."""
    rectangles = list(rectangles)
    joined = True
    while joined:
        joined = False
        for one in range(len(rectangles)):
            for other in range(one + 1, len(rectangles)):
                (l1, t1, r1, b1), (l2, t2, r2, b2) = rectangles[one], rectangles[other]
                if ((l1, r1) == (l2, r2) and t2 <= b1 + 1 and t1 <= b2 + 1) or \
                        ((t1, b1) == (t2, b2) and l2 <= r1 + 1 and l1 <= r2 + 1):
                    rectangles[one] = (min(l1, l2), min(t1, t2), max(r1, r2), max(b1, b2))
                    del rectangles[other]
                    joined = True
                    break
            if joined:
                break
    return rectangles


class Shape:
    """What the choice of an edit needs to know of a document: its array formulas, as (sheet index, address),
    and the areas of its conditional formats and of its data validations, as (sheet index, (left, top, right,
    bottom))."""

    def __init__(self, doc):
        self.arrays, self.formatted, self.validated = [], [], []
        self.texts = {}  # of every formula by (sheet index, column, row), 1-based
        for index in range(doc.Sheets.Count):
            sheet = doc.Sheets.getByIndex(index)
            seen = set()
            for col, row, text in Formulas(sheet):
                self.texts[(index, col + 1, row + 1)] = text
                if text.startswith("{") and (col, row) not in seen:
                    cursor = sheet.createCursorByRange(sheet.getCellByPosition(col, row))
                    cursor.collapseToCurrentArray()
                    block = cursor.RangeAddress
                    seen.update((c, r) for c in range(block.StartColumn, block.EndColumn + 1)
                                for r in range(block.StartRow, block.EndRow + 1))
                    self.arrays.append((index, block))
            for conditional in sheet.ConditionalFormats.getConditionalFormats():
                for address in conditional.Range.RangeAddresses:
                    self.formatted.append((index, (address.StartColumn + 1, address.StartRow + 1,
                                                   address.EndColumn + 1, address.EndRow + 1)))
            # LibreOffice gives a validation's cells in pieces, cut where other formats lie.
            pieces = {}
            unique = sheet.getUniqueCellFormatRanges()
            for group in range(unique.Count):
                ranges = unique.getByIndex(group)
                corner = ranges.getByIndex(0).RangeAddress
                validation = sheet.getCellByPosition(corner.StartColumn, corner.StartRow).Validation
                if validation.Type.value != "ANY":
                    key = (validation.Type.value, validation.getFormula1(), validation.getFormula2())
                    pieces.setdefault(key, []).extend(Rectangles(ranges.RangeAddressesAsString))
            for rectangles in pieces.values():
                self.validated += [(index, area) for area in Joined(rectangles)]


class State:
    """What is compared of a document, each part as text."""

    def __init__(self, doc):
        self.reader = doc.createInstance("com.sun.star.sheet.FormulaParser")
        self.reader.CompileEnglish = True
        self.writer = doc.createInstance("com.sun.star.sheet.FormulaParser")
        self.writer.CompileEnglish = True
        self.writer.FormulaConvention = uno.getConstantByName("com.sun.star.sheet.AddressConvention.XL_R1C1")
        self.sheets = [doc.Sheets.getByIndex(i).Name for i in range(doc.Sheets.Count)]
        self.formulas = {}  # "Sheet!A1" -> text; an array formula "{text} over RANGE" at its first cell
        self.ranges = {}  # what guards or formats cells -> the cells
        self.names = {}
        for index in range(doc.Sheets.Count):
            self.ReadSheet(doc.Sheets.getByIndex(index), index)
        for key in self.ranges:
            self.ranges[key] = Canonical(self.ranges[key])
        names = doc.NamedRanges
        for name in names.ElementNames:
            self.names[name] = self.Text(names.getByName(name).getContent())

    def Text(self, text):
        return Broken(text)

    def Rule(self, condition, formula):
        """A formula of a rule, whose relative references count from a cell of LibreOffice's choosing, as
        offsets (R[1]C), which do not depend on that cell."""
        if not formula or "#REF!" in formula:
            return self.Text(formula)
        try:
            at = condition.getSourcePosition()
        except AttributeError:
            return self.Text(formula)
        return self.Text(self.writer.printFormula(self.reader.parseFormula(formula, at), at))

    def ReadSheet(self, sheet, index):
        for col, row, text in Formulas(sheet):
            key = "%s!%s%d" % (sheet.Name, ColumnName(col + 1), row + 1)
            if text.startswith("{"):
                cursor = sheet.createCursorByRange(sheet.getCellByPosition(col, row))
                cursor.collapseToCurrentArray()
                block = cursor.RangeAddress
                if (block.StartColumn, block.StartRow) != (col, row):
                    continue
                text = "%s over %s" % (text, RangeText(block))
            self.formulas[key] = self.Text(text)
        unique = sheet.getUniqueCellFormatRanges()
        for group in range(unique.Count):
            ranges = unique.getByIndex(group)
            corner = ranges.getByIndex(0).RangeAddress  # a cell stands for its group, and reads fast
            first = sheet.getCellByPosition(corner.StartColumn, corner.StartRow)
            keys = []
            validation = first.Validation
            if validation.Type.value != "ANY":
                keys.append("validation %s %s %s; %s" % (
                    validation.Type.value, validation.getOperator().value,
                    self.Rule(validation, validation.getFormula1()), self.Rule(validation, validation.getFormula2())))
            conditions = first.ConditionalFormat
            if conditions.Count:
                keys.append("conditional format " + "; ".join(
                    "%s %s %s" % (entry.getOperator().value, self.Rule(entry, entry.getFormula1()),
                                  self.Rule(entry, entry.getFormula2()))
                    for entry in (conditions.getByIndex(i) for i in range(conditions.Count))))
            for key in keys:
                self.ranges.setdefault("%s: %s" % (sheet.Name, key), []).extend(
                    Rectangles(ranges.RangeAddressesAsString))

    def Differences(self, other):
        """Lines that say how `other` (the engine's file) differs from this (LibreOffice's own edit)."""
        lines = []
        if self.sheets != other.sheets:
            lines.append("sheets: expected %s, got %s" % (self.sheets, other.sheets))
        for what, mine, theirs in (("cell", self.formulas, other.formulas), ("name", self.names, other.names),
                                   ("range", self.ranges, other.ranges)):
            for key in sorted(set(mine) | set(theirs)):
                if mine.get(key) != theirs.get(key):
                    lines.append("%s %s: expected %s, got %s" % (what, key, mine.get(key, "nothing"),
                                                                  theirs.get(key, "nothing")))
        return lines


# ---------------------------------------------------------------------------------------------------------
# Random workbooks


class Maker:
    """Builds a random workbook in LibreOffice: values, formulas holding every kind of reference, names,
    array formulas, data validations and conditional formats."""

    def __init__(self, dice):
        self.dice = dice
        self.sheetCount = dice.randint(2, 4)
        self.sheetNames = ["Sheet%d" % (i + 1) for i in range(self.sheetCount)]
        self.nameList = []

    def Cell(self, mode=None):
        d = self.dice
        col, row = ColumnName(d.randint(1, 10)), d.randint(1, 40)
        mode = mode or d.choice(["", "$$", "$.", ".$"])
        return "%s%s%s%d" % ("$" if mode[:1] == "$" else "", col, "$" if mode[1:] == "$" else "", row)

    def Area(self):
        d = self.dice
        top, left = d.randint(1, 30), d.randint(1, 8)
        bottom, right = top + d.randint(0, 6), left + d.randint(0, 3)
        first = self.Absolute(ColumnName(left), top)
        last = self.Absolute(ColumnName(right), bottom)
        return first + ":" + last

    def AbsoluteArea(self):
        return re.sub(r"([A-Z]+)(\d+)", r"$\1$\2", self.Area().replace("$", ""))

    def Absolute(self, col, row):
        mode = self.dice.choice(["", "$$", "$.", ".$"])
        return "%s%s%s%d" % ("$" if mode[:1] == "$" else "", col, "$" if mode[1:] == "$" else "", row)

    def Reference(self, sheet):
        d = self.dice
        others = [name for name in self.sheetNames if name != self.sheetNames[sheet]]
        kind = d.choice(["cell", "cell", "area", "area", "column", "row", "other", "other area", "other column",
                         "3d", "3d area", "name", "edge", "edge area"])
        if kind == "name" and not self.nameList:
            kind = "cell"
        if kind in OPEN_FAULTS:
            kind = "cell"
        if kind == "cell":
            return self.Cell()
        if kind == "area":
            return self.Area()
        if kind == "column":
            col = ColumnName(d.randint(1, 10))
            return d.choice(["%s:%s", "$%s:$%s"]) % (col, col)
        if kind == "row":
            row = d.randint(1, 30)  # relative: LIBREOFFICE_RELATIVE_ROWS
            return "$%d:$%d" % (row, row + d.randint(0, 1))
        if kind == "other":
            return "%s!%s" % (d.choice(others), self.Cell())
        if kind == "other area":
            return "%s!%s" % (d.choice(others), self.Area())
        if kind == "other column":
            col = ColumnName(d.randint(1, 10))
            return "%s!%s:%s" % (d.choice(others), col, col)
        if kind in ("3d", "3d area"):
            first = d.randint(0, self.sheetCount - 2)
            last = d.randint(first + 1, self.sheetCount - 1)
            return "%s:%s!%s" % (self.sheetNames[first], self.sheetNames[last],
                                 self.Cell("$$") if kind == "3d" else self.AbsoluteArea())
        if kind == "name":
            return d.choice(self.nameList)
        if kind == "edge":
            return d.choice(["A65536", "$A$65536", "IV1", "IV$1", "$IV$65536", "C65530"])
        return d.choice(["B65000:B65536", "$B$65500:$B$65536", "IU1:IV4", "$IT$2:$IV$3", "D60000:E65536"])

    def Formula(self, sheet):
        d = self.dice
        parts = []
        for _ in range(d.randint(1, 3)):
            reference = self.Reference(sheet)
            single = re.fullmatch(r"(\w+!)?\$?[A-Z]+\$?\d+", reference) is not None
            parts.append(reference if single and d.random() < 0.5 else "SUM(%s)" % reference)
        return "=" + "+".join(parts)

    def Build(self, office, path):
        d = self.dice
        doc = office.New()
        parser = Parser(doc)
        sheets = doc.Sheets
        sheets.getByIndex(0).Name = self.sheetNames[0]
        for index in range(1, self.sheetCount):
            sheets.insertNewByName(self.sheetNames[index], index)
        names = doc.NamedRanges
        for index in range(d.randint(1, 4)):
            name = "Name%d" % (index + 1)
            sheet = d.choice(self.sheetNames)
            content = d.choice([
                "$%s.$B$2:$C$5" % sheet, "$%s.$B$1:$B$1048576" % sheet, "$%s.$C$7" % sheet,
                "$%s.$A$1:$%s.$A$1" % (self.sheetNames[0], self.sheetNames[-1]),
                "$%s.$A$3:$%s$4" % (sheet, ColumnName(sheets.getByIndex(0).Columns.Count))])
            names.addNewByName(name, content, CellAddress(0, 0, 0), 0)
            self.nameList.append(name)
        used = set()
        for index in range(self.sheetCount):
            sheet = sheets.getByIndex(index)
            for _ in range(d.randint(8, 16)):
                sheet.getCellByPosition(d.randint(0, 9), d.randint(0, 39)).setValue(d.randint(1, 99))
            if d.random() < 0.15:
                sheet.getCellByPosition(0, ROWS - 1).setValue(7)
            if d.random() < 0.15:
                sheet.getCellByPosition(COLS - 1, 0).setValue(8)
            for _ in range(d.randint(5, 10)):
                col, row = d.randint(10, 14), d.randint(0, 45)
                if (index, col, row) in used:
                    continue
                used.add((index, col, row))
                formula = self.Formula(index)
                sheet.getCellByPosition(col, row).setTokens(
                    parser.parseFormula(formula, CellAddress(index, col, row)))
            if "array" not in OPEN_FAULTS:
                for _ in range(d.randint(0, 2)):
                    col, row = d.randint(15, 20), d.randint(0, 40)
                    width, height = d.choice([(1, 2), (2, 1), (2, 2), (1, 3)])
                    block = sheet.getCellRangeByPosition(col, row, col + width - 1, row + height - 1)
                    source = "%s:%s" % (self.Cell("."), "%s%d" % (ColumnName(d.randint(1, 10)), d.randint(1, 40)))
                    try:
                        block.setArrayFormula("=%s*10" % source)
                    except Exception:
                        pass
            if "validation" not in OPEN_FAULTS and d.random() < 0.7:
                self.Validation(sheet)
            if "conditional format" not in OPEN_FAULTS and d.random() < 0.7:
                self.ConditionalFormat(sheet)
        doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)), (Property("FilterName", "MS Excel 97"),))
        doc.close(True)

    def Block(self, sheet):
        d = self.dice
        left, top = d.randint(2, 9), d.randint(2, 35)
        return sheet.getCellRangeByPosition(left, top, left + d.randint(0, 2), top + d.randint(0, 8))

    def Validation(self, sheet):
        d = self.dice
        block = self.Block(sheet)
        validation = block.Validation
        if d.random() < 0.5:
            validation.Type = uno.Enum("com.sun.star.sheet.ValidationType", "LIST")
            validation.setFormula1(d.choice(["$A$2:$A$4", "$B$1:$B$9", "$%s.$A$1:$A$5" % d.choice(self.sheetNames)]))
        else:
            validation.Type = uno.Enum("com.sun.star.sheet.ValidationType", "WHOLE")
            validation.setOperator(uno.Enum("com.sun.star.sheet.ConditionOperator", "BETWEEN"))
            validation.setFormula1(d.choice(["1", "$A$1", "A1"]))
            validation.setFormula2(d.choice(["100", "$B$2+10"]))
        block.Validation = validation

    def ConditionalFormat(self, sheet):
        d = self.dice
        block = self.Block(sheet)
        conditions = block.ConditionalFormat
        formula = d.choice(["$A$1>5", "A1>5", "$A2>0", "B$1<3", "SUM($B:$B)>10"])
        conditions.addNew((Property("Operator", uno.Enum("com.sun.star.sheet.ConditionOperator", "FORMULA")),
                           Property("Formula1", formula), Property("StyleName", "Accent")))
        block.ConditionalFormat = conditions


# ---------------------------------------------------------------------------------------------------------
# Random edits


class Edit:
    """A row, column or sheet edit, 1-based as TExcelFile takes it."""

    def __init__(self, kind, sheet, axis=0, first=1, last=1, dest=1, count=1):
        self.kind, self.sheet, self.axis = kind, sheet, axis
        self.first, self.last, self.dest, self.count = first, last, dest, count

    def Lines(self):
        return self.count * (self.last - self.first + 1)

    def __str__(self):
        what = "Rows" if self.axis == 0 else "Cols"
        if self.kind == "insert":
            return "sheet %d: InsertAndCopy%s(%d, %d, %d, %d, false)" % (self.sheet, what, self.first, self.last,
                                                                        self.dest, self.count)
        if self.kind == "delete":
            return "sheet %d: Delete%s(%d, %d)" % (self.sheet, what, self.first, self.count)
        return "DeleteSheet of sheet %d" % self.sheet

    def ProbeOperation(self):
        word = "rows" if self.axis == 0 else "cols"
        if self.kind == "insert":
            return "insert-%s:%d:%d:%d:%d:%d" % (word, self.sheet, self.first, self.last, self.dest, self.count)
        if self.kind == "delete":
            return "delete-%s:%d:%d:%d" % (word, self.sheet, self.first, self.count)
        return "delete-sheet:%d" % self.sheet


def RandomEdit(dice, sheets):
    d = dice
    pick = d.random()
    sheet = d.randint(1, sheets)
    if pick < 0.08 and sheets > 1:
        return Edit("sheet", sheet)
    axis = 0 if d.random() < 0.6 else 1
    end = ROWS if axis == 0 else COLS
    near = d.random() < 0.1
    if pick < 0.55:
        first = d.randint(end - 6, end - 2) if near else d.randint(1, 45)
        last = min(end, first + d.randint(0, 2))
        dest = d.randint(end - 8, end - 3) if near else d.randint(1, 50)
        if first < dest <= last:
            dest = last + 1
        count = d.randint(1, 3)
        if dest + count * (last - first + 1) - 1 > end:
            count = 1
            dest = min(dest, end - (last - first))
            if first < dest <= last:
                dest = first
        return Edit("insert", sheet, axis, first, last, dest, count)
    first = d.randint(end - 5, end) if near else d.randint(1, 45)
    return Edit("delete", sheet, axis, first, first, first, min(d.randint(1, 4), end - first + 1))


def Cuts(edit, arrays):
    """The refusals that the engine may give for an edit that cuts through an array formula of its sheet,
    naming the block as it was (ARRAY_CUT), and whether LibreOffice would refuse the edit though Excel does
    not (LIBREOFFICE_ARRAY_BAND). Arrays as (sheet index, address)."""
    refusals, band = [], False
    if edit.kind == "sheet":
        return refusals, band
    for sheet, block in arrays:
        if sheet != edit.sheet - 1:
            continue
        name = "the array formula at %s" % RangeText(block)
        lo, hi = (block.StartRow + 1, block.EndRow + 1) if edit.axis == 0 else (block.StartColumn + 1,
                                                                                 block.EndColumn + 1)
        if edit.kind == "delete":
            gone_first, gone_last = edit.first, edit.first + edit.count - 1
            if gone_first <= hi and gone_last >= lo and not (gone_first <= lo and hi <= gone_last):
                refusals.append("Can't change part of " + name)
        else:
            if lo < edit.dest <= hi:
                refusals.append("Can't change part of " + name)
            elif edit.dest <= lo <= edit.dest + edit.Lines() - 1 < hi:
                band = True
            # copies of the rows or columns through part of an array
            if edit.first <= hi and edit.last >= lo and not (edit.first <= lo and hi <= edit.last):
                refusals.append("Can't copy part of " + name)
    return refusals, band


def PushesOffTheSheet(doc, edit):
    """Whether an insertion would push a cell that holds something past the last row or column (EXCEL_FULL)."""
    sheet = doc.Sheets.getByIndex(edit.sheet - 1)
    lines = edit.Lines()
    if edit.axis == 0:
        tail = sheet.getCellRangeByPosition(0, ROWS - lines, COLS - 1, ROWS - 1)
    else:
        tail = sheet.getCellRangeByPosition(COLS - lines, 0, COLS - 1, ROWS - 1)
    return tail.queryContentCells(CONTENT_CELLS).Count > 0


def ApplyInOffice(doc, edit, shape):
    """Makes the edit in LibreOffice's document and then puts right where it parts from Excel. An insertion
    is made as Excel's insertion of copied cells: the lines are inserted, then the copies pasted over them."""
    before = shape.texts, {name: doc.NamedRanges.getByName(name).getContent()
                           for name in doc.NamedRanges.ElementNames}
    sheets = doc.Sheets
    if edit.kind == "sheet":
        sheets.removeByName(sheets.getByIndex(edit.sheet - 1).Name)
        return KeepToExcel(doc, edit, before)
    sheet = sheets.getByIndex(edit.sheet - 1)
    lines = sheet.Rows if edit.axis == 0 else sheet.Columns
    if edit.kind == "delete":
        lines.removeByIndex(edit.first - 1, edit.count)
        return KeepToExcel(doc, edit, before)
    added = edit.Lines()
    lines.insertByIndex(edit.dest - 1, added)
    KeepToExcel(doc, edit, before)
    source = edit.first + (added if edit.first >= edit.dest else 0)
    height = edit.last - edit.first + 1
    index = edit.sheet - 1
    for copy in range(edit.count):
        to = edit.dest + copy * height
        if edit.axis == 0:
            sheet.copyRange(CellAddress(index, 0, to - 1),
                            CellRangeAddress(index, 0, source - 1, COLS - 1, source + height - 2))
        else:
            sheet.copyRange(CellAddress(index, to - 1, 0),
                            CellRangeAddress(index, source - 1, 0, source + height - 2, ROWS - 1))
    # A copy's reference that leaves the sheet is lost, whatever its end (EXCEL_EDGE).
    for col, row, text in Formulas(sheet):
        line = (row, col)[edit.axis] + 1
        if edit.dest <= line < edit.dest + added and not text.startswith("{"):
            wanted = Broken(ExcelEdges(Edit("insert", edit.sheet, edit.axis), text, None))
            if wanted != text:
                sheet.getCellByPosition(col, row).setFormula(wanted)


def Origin(edit, index, col, row):
    """Where a cell after an edit of rows or columns was before it."""
    if index != edit.sheet - 1:
        return index, col, row
    at = [row, col]
    line = at[edit.axis]
    if edit.kind == "delete":
        line = line + edit.count if line >= edit.first else line
    else:
        added = edit.Lines()
        if line >= edit.dest + added:
            line -= added
        elif line >= edit.dest:
            return None  # an inserted line, empty until the copies are pasted
    at[edit.axis] = line
    return index, at[1], at[0]


def KeepToExcel(doc, edit, before):
    """Writes into LibreOffice's document what Excel holds after the edit where the two part: a reference
    across several sheets does not follow an edit of one of them (EXCEL_SPANNING), and the size of the sheet
    (EXCEL_EDGE). Array formulas hold neither."""
    cells, names = before
    for index in range(doc.Sheets.Count):
        sheet = doc.Sheets.getByIndex(index)
        for col, row, text in Formulas(sheet):
            if text.startswith("{"):
                # An array formula is written over its whole block, from its first cell.
                if "#REF!" in text and Broken(text) != text:
                    cursor = sheet.createCursorByRange(sheet.getCellByPosition(col, row))
                    cursor.collapseToCurrentArray()
                    if (cursor.RangeAddress.StartColumn, cursor.RangeAddress.StartRow) == (col, row):
                        cursor.setArrayFormula(Broken(text)[1:-1])
                continue
            origin = Origin(edit, index, col + 1, row + 1) if edit.kind != "sheet" else None
            was = cells.get(origin) if origin else None
            wanted = ExcelEdges(edit, text, was)
            if was is not None and len(Spanning(was)) == len(Spanning(wanted)):
                wanted = WithSpanning(wanted, Spanning(was))
            # LibreOffice brings a lost reference back when its line is inserted again; Excel does not
            # (EXCEL_LOST_STAYS_LOST), so it is written as the error itself.
            wanted = Broken(wanted)
            if wanted != text:
                sheet.getCellByPosition(col, row).setFormula(wanted)
        # So too in the rules of conditional formats (EXCEL_LOST_STAYS_LOST).
        for conditional in sheet.ConditionalFormats.getConditionalFormats():
            for entry in (conditional.getByIndex(at) for at in range(conditional.Count)):
                for part in ("Formula1", "Formula2"):
                    text = getattr(entry, part, "")
                    if "#REF!" in text and Broken(text) != text:
                        setattr(entry, part, Broken(text))
    if edit.kind == "sheet":
        return
    for name in doc.NamedRanges.ElementNames:
        named = doc.NamedRanges.getByName(name)
        text = named.getContent()
        spanning = Spanning(names.get(name, ""))
        if spanning and len(spanning) == len(Spanning(text)):
            wanted = WithSpanning(text, spanning)
            if wanted != text:
                named.setContent(wanted)


# ---------------------------------------------------------------------------------------------------------
# One seed


class Case:
    def __init__(self, office, probe, folder, seed, steps, eachStep):
        """With `eachStep` the two are compared after every edit, else only after the last; a seed that
        fails then runs again step by step, to find its first difference."""
        self.office, self.probe, self.seed, self.steps, self.eachStep = office, probe, seed, steps, eachStep
        self.folder = os.path.join(folder, "seed%d" % seed)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.log = []
        self.edits = 0

    def Run(self):
        """None when LibreOffice and the engine agreed at every step, else the report of the first
        difference."""
        dice = random.Random(self.seed)
        maker = Maker(dice)
        current = os.path.join(self.folder, "start.xls")
        maker.Build(self.office, current)
        doc = self.office.Load(current)
        try:
            if self.eachStep:
                differences = State(doc).Differences(self.Read(current))
                if differences:
                    return self.Report("the workbook as LibreOffice wrote it", differences)
            for step in range(1, self.steps + 1):
                edit, shape = None, Shape(doc)
                for _ in range(30):
                    edit = RandomEdit(dice, doc.Sheets.Count)
                    cuts, band = Cuts(edit, shape.arrays)
                    if not ((band and not cuts) or self.InsertsIntoAFormat(shape, edit)):
                        break
                else:
                    break
                self.log.append(str(edit))
                # The refusals the engine may give, any of them: the cut blocks, and the cells pushed off.
                refusals = cuts + (["would be pushed past"] if edit.kind == "insert" and
                                   PushesOffTheSheet(doc, edit) else [])
                following = os.path.join(self.folder, "step%d.xls" % step)
                run = subprocess.run([self.probe, current, following, edit.ProbeOperation()],
                                     capture_output=True, text=True)
                self.edits += 1
                if refusals:
                    why = "; or ".join(refusals)
                    if run.returncode == 0:
                        return self.Report("the engine did the edit, which should be refused: " + why, [])
                    said = (run.stderr or run.stdout).strip()
                    if not any(refusal in said for refusal in refusals):
                        return self.Report("the engine refused with %r, where it should say %s" % (said, why), [])
                    self.log[-1] += "  (refused: %s)" % said
                    continue
                if run.returncode != 0:
                    return self.Report("the engine refused: " + (run.stderr or run.stdout).strip(), [])
                current = following
                ApplyInOffice(doc, edit, shape)
                if self.eachStep:
                    differences = State(doc).Differences(self.Read(current))
                    if differences:
                        return self.Report("after step %d" % step, differences)
            if not self.eachStep and State(doc).Differences(self.Read(current)):
                return "again"
            return None
        finally:
            doc.close(True)

    def InsertsIntoAFormat(self, state, edit):
        """Whether the edit is one left out where a conditional format or a data validation lies: the two
        follow edits alike."""
        for index, (left, top, right, bottom) in state.formatted + state.validated:
            first, last = (top, bottom) if edit.axis == 0 else (left, right)
            if index != edit.sheet - 1:
                continue
            if edit.kind == "insert" and "conditional format under copies" in OPEN_FAULTS and \
                    first < edit.dest <= last:
                return True
            # LibreOffice loses a relative rule whose range's first line is deleted; Excel rebases it on the
            # first line left (EXCEL_REBASED_RULE). Such deletions are not made.
            if edit.kind == "delete" and edit.first <= first < edit.first + edit.count:
                return True
        return False

    def Read(self, path):
        doc = self.office.Load(path)
        try:
            return State(doc)
        finally:
            doc.close(True)

    def Report(self, what, differences):
        lines = ["seed %d: %s" % (self.seed, what)]
        lines += ["  " + line for line in differences]
        lines.append("  steps:")
        lines += ["    %d. %s" % (at + 1, text) for at, text in enumerate(self.log)]
        lines.append("  replay: %s %s %s FOLDER --seed %d --steps %d" % (
            sys.executable, os.path.abspath(__file__), self.probe, self.seed, len(self.log) or 1))
        lines.append("  files: %s" % self.folder)
        return "\n".join(lines)


def main(arguments):
    probe, folder = arguments[0], arguments[1]
    seeds, steps, quiet = [], 8, False
    rest = iter(arguments[2:])
    for argument in rest:
        if argument == "--seeds":
            first, last = next(rest).split(":")
            seeds += range(int(first), int(last) + 1)
        elif argument == "--seed":
            seeds.append(int(next(rest)))
        elif argument == "--steps":
            steps = int(next(rest))
        elif argument == "--quiet":
            quiet = True
        else:
            raise SystemExit("unknown argument " + argument)
    os.makedirs(folder, exist_ok=True)
    office = Office(folder)
    # A run that is stopped takes its LibreOffice with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    failures, lost, edits, started = [], [], 0, time.time()
    try:
        for count, seed in enumerate(seeds):
            if count and count % RESTART_EVERY == 0:  # a long-lived LibreOffice grows and at last fails
                office.Close()
                office = Office(os.path.join(folder, "from%d" % seed))
            case = Case(office, probe, folder, seed, steps, False)
            try:
                report = case.Run()
            except Exception as error:  # LibreOffice itself stopped: the seed tells nothing of the engine
                if office.Alive():
                    raise
                print("seed %d: LibreOffice stopped (%s); it starts again" % (seed, error), flush=True)
                lost.append(seed)
                office.Close()
                office = Office(os.path.join(folder, "again%d" % seed))
                continue
            edits += case.edits
            if report == "again":
                report = Case(office, probe, folder, seed, steps, True).Run() or \
                    "seed %d: differs after its last step, but at no step when compared after each" % seed
            if report:
                failures.append(seed)
                print(report, flush=True)
            else:
                shutil.rmtree(case.folder, ignore_errors=True)
                if not quiet:
                    print("seed %d: %d edits agree" % (seed, case.edits), flush=True)
    finally:
        office.Close()
    print("%d seeds, %d edits, %d seeds failed%s%s, %.0f s" % (
        len(seeds), edits, len(failures), (": " + " ".join(map(str, failures))) if failures else "",
        (", LibreOffice stopped on " + " ".join(map(str, lost))) if lost else "", time.time() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
