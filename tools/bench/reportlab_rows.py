#!/usr/bin/python3
"""Draws the analytic lines of a report's JSON dump with ReportLab's canvas: the yardstick the
report's own PDF path is measured against.

    reportlab_rows.py DUMP.json OUT.pdf

The dump is read as a stream, one line object at a time, so a year of lines needs no more
memory than a page. Each page holds 50 lines of 21 cells at 6 pt (Helvetica, not embedded),
a title, the column headings and "Página N"; the figures are formatted as the report formats
them. Prints the rows and pages drawn.
"""
import json
import sys

from reportlab.lib.pagesizes import A4, landscape
from reportlab.pdfgen import canvas

COLUMNS = [
    # (field, heading, right edge or left start in points, right aligned, decimals)
    ("DATA", "Data", 20, False, None),
    ("CODIGO_FORNECEDOR", "Cód.", 88, True, 0),
    ("NOME_FORNECEDOR", "Fornecedor", 92, False, None),
    ("CIDADE_FORNECEDOR", "Município", 170, False, None),
    ("UF_FORNECEDOR", "UF", 230, False, None),
    ("RASTREADO", "R", 244, False, None),
    ("QTDE_NOTA", "Qtde", 275, True, 0),
    ("PESO_NOTA", "Peso", 315, True, 3),
    ("DESCRICAO_PRODUTO", "Descrição", 320, False, None),
    ("VALOR_UNITARIO", "Preço", 420, True, 2),
    ("PRAZO_MEDIO", "Prazo", 442, True, 0),
    ("ARROBA_CABECA", "@/Cab", 470, True, 2),
    ("VALOR_COMPRA_BRUTO", "Valor", 515, True, 2),
    ("VALOR_ICMS", "ICMS", 550, True, 2),
    ("KM_NEGOCIADO", "Km", 570, True, 0),
    ("VALOR_FRETE", "Frete", 605, True, 2),
    ("ASSESSOR", "Assessor", 610, False, None),
    ("COMISSAO", "Comissão", 690, True, 2),
    ("TOTAL", "Custo Total", 735, True, 2),
    ("VALOR_CABECA", "Cabeça", 770, True, 2),
    ("VALOR_KG", "KG", 800, True, 2),
]
ROWS_PER_PAGE = 50


def number(value, decimals):
    if value is None:
        return ""
    text = f"{value:,.{decimals}f}"
    return text.replace(",", "\x00").replace(".", ",").replace("\x00", ".")


def date(value):
    if not value:
        return ""
    y, m, d = value[:10].split("-")
    return f"{d}/{m}/{y}"


def lines(path):
    """Yields the objects of the dump's first list, one at a time."""
    decoder = json.JSONDecoder()
    with open(path, encoding="utf-8") as f:
        buf = f.read(1 << 20)
        pos = buf.index("[") + 1
        while True:
            while True:
                while pos < len(buf) and buf[pos] in " \n\r\t,":
                    pos += 1
                if pos < len(buf):
                    break
                more = f.read(1 << 20)
                if not more:
                    return
                buf, pos = more, 0
            if buf[pos] == "]":
                return
            try:
                obj, end = decoder.raw_decode(buf, pos)
            except json.JSONDecodeError:
                more = f.read(1 << 20)
                if not more:
                    raise
                buf, pos = buf[pos:] + more, 0
                continue
            yield obj
            pos = end


def main():
    dump, out = sys.argv[1], sys.argv[2]
    width, height = landscape(A4)
    c = canvas.Canvas(out, pagesize=(width, height))
    rows = pages = 0
    y = 0

    def start_page():
        nonlocal pages, y
        pages += 1
        c.setFont("Helvetica-Bold", 12)
        c.drawString(20, height - 30, "Relatório Analítico (Abate / Matéria Prima)")
        c.setFont("Helvetica-Bold", 6)
        for field, heading, x, right, _ in COLUMNS:
            (c.drawRightString if right else c.drawString)(x, height - 50, heading)
        c.line(20, height - 53, width - 20, height - 53)
        c.setFont("Helvetica", 6)
        y = height - 62

    def end_page():
        c.setFont("Helvetica", 8)
        c.drawRightString(width - 20, 20, f"Página {pages}")
        c.showPage()

    start_page()
    for row in lines(dump):
        if rows and rows % ROWS_PER_PAGE == 0:
            end_page()
            start_page()
        for field, _, x, right, decimals in COLUMNS:
            value = row.get(field)
            if field == "DATA":
                text = date(value)
            elif decimals is not None:
                text = number(value, decimals)
            else:
                text = "" if value is None else str(value)[:24]
            if text:
                (c.drawRightString if right else c.drawString)(x, y, text)
        y -= 10
        rows += 1
    end_page()
    c.save()
    print(f"{rows} rows, {pages} pages")


if __name__ == "__main__":
    main()
