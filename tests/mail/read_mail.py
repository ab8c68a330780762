#!/usr/bin/python3
"""Reads a stored message back as a mail program would and prints what it holds as JSON:
the decoded headers, the raw ones, the text of the body and, for every attachment, its name,
type and size, the pages of a PDF (pdfinfo) and the sheets of a workbook (openpyxl)."""
import email
import email.policy
import io
import json
import subprocess
import sys
import tempfile

import openpyxl


def pdf_pages(data):
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(data)
        f.flush()
        info = subprocess.run(["pdfinfo", f.name], capture_output=True, text=True).stdout
    for line in info.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return 0


def main():
    raw = open(sys.argv[1], "rb").read()
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    out = {"headers": {k: str(v) for k, v in msg.items()},
           "raw_headers": raw.split(b"\r\n\r\n", 1)[0].decode("ascii", "replace"),
           "defects": len(msg.defects), "body": "", "attachments": [],
           "bare_lf": b"\n" in raw.replace(b"\r\n", b""),
           "longest_line": max(len(l) for l in raw.split(b"\r\n"))}
    body = msg.get_body(preferencelist=("plain",))
    if body is not None:
        out["body"] = body.get_content()
    for part in msg.iter_attachments():
        data = part.get_payload(decode=True)
        item = {"filename": part.get_filename(), "type": part.get_content_type(),
                "size": len(data), "defects": len(part.defects)}
        if item["type"] == "application/pdf":
            item["pages"] = pdf_pages(data)
        if item["filename"] and item["filename"].endswith(".xlsx"):
            wb = openpyxl.load_workbook(io.BytesIO(data), read_only=True)
            item["sheets"] = {ws.title: ws.max_row for ws in wb.worksheets}
        out["attachments"].append(item)
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
