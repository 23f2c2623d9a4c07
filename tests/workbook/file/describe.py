"""Prints what xlrd sees in a workbook, one fact a line, and any warning that it has."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    print("sheet", sheet.name)
    for row in range(sheet.nrows):
        for col, cell in enumerate(sheet.row(row)):
            if cell.value != "":
                xf = book.xf_list[cell.xf_index]
                bold = " bold" if book.font_list[xf.font_index].weight == 700 else ""
                print(xlrd.cellname(row, col), repr(cell.value), book.format_map[xf.format_key].format_str + bold)
    for top, below, left, beyond in sheet.merged_cells:
        print(f"merged {xlrd.cellname(top, left)}:{xlrd.cellname(below - 1, beyond - 1)}")
    for (row, col), note in sorted(sheet.cell_note_map.items()):
        print("note", xlrd.cellname(row, col), note.text)
    for link in sheet.hyperlink_list:
        print("link", xlrd.cellname(link.frowx, link.fcolx), link.url_or_path)
    for row, _, _ in sheet.horizontal_page_breaks:
        print("break", row)
for name in book.name_obj_list:
    print("name", name.name, name.result.text)
