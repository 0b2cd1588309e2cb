#!/usr/bin/python3
"""The mail benchmark's work done with ReportLab and smtplib, as the peer to measure against.

    mail_peer.py COUNT PORT LOGO SIGNATURE

For each of COUNT workers: the front of a DC-3 certificate (report_peer.py's certificate, with the logo and
the three signatures) and its back (the texts, boxes and lines of the program's back definition) drawn
with ReportLab's canvas into two PDF files of a private folder, mailed with smtplib to 127.0.0.1:PORT as
one message with both attached, and removed. Prints one line: "<milliseconds> <peak resident KiB> <PDF
bytes> <messages sent>". The time covers the drawing and the mailing, not the interpreter's start-up.
Exits with 3 when ReportLab is missing.
"""
import os
import re
import resource
import shutil
import smtplib
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from email.message import EmailMessage

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report_peer  # noqa: E402  (exits with 3 when ReportLab is missing)
from report_peer import Box, Band, Line, Page, Picture, Text, LETTER  # noqa: E402
from reportlab.lib.utils import ImageReader  # noqa: E402
from reportlab.pdfgen.canvas import Canvas  # noqa: E402

BACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "FReports", "capaFormatoDC3Reverso.fr3")
SENDER = "Lic. Marta Ruíz <capacitacion@empresa.test>"
SUBJECT = "Constancia DC3"
TEMPLATE = ("Estimado(a) <NombreTrabajador>:\n\nLe enviamos su constancia de competencias o de habilidades laborales "
            "(formato DC-3), anverso y reverso, del curso que tomó con <NombreEmpresa>.\n\nAtentamente,\n"
            "Coordinación de Capacitación\n")
COMPANY = "MINERA DEL NORTE"


def back_band():
    """The back definition's data band: its texts (expressions given the company's name), boxes and lines."""
    band = ElementTree.parse(BACK).getroot().find("band[@type='data']")
    objects = []
    for o in band:
        n = {k: float(o.get(k, 0)) for k in ("x", "y", "width", "height", "x1", "y1", "x2", "y2")}
        if o.tag == "text":
            value = re.sub(r"\[[^\]]*\]", COMPANY, o.text or "")
            objects.append(Text(n["x"], n["y"], n["width"], n["height"], value, float(o.get("size", 9)),
                                bold=o.get("bold") == "true", align=o.get("align", "left")))
        elif o.tag == "box":
            objects.append(Box(n["x"], n["y"], n["width"], n["height"], float(o.get("border", 0.3)), o.get("fill")))
        elif o.tag == "line":
            objects.append(Line(n["x1"], n["y1"], n["x2"], n["y2"]))
    return Band(float(band.get("height")), objects)


def draw(path, band, row, margin, footer=None, state=None):
    canvas = Canvas(path, pagesize=LETTER)
    page = Page(canvas, LETTER[0], LETTER[1], margin, margin)
    if state is not None:
        state["page"] = 1
    band.draw(page, 0, band.lay_out(row))
    if footer is not None:
        footer.draw(page, 279.4 - 2 * margin - footer.height, footer.lay_out(row))
    canvas.showPage()
    canvas.save()


def main():
    count, port, logo_file, signature_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
    start = time.perf_counter()
    report_peer.register_fonts()
    logo, signature = ImageReader(logo_file), ImageReader(signature_file)
    front, footer, state = report_peer.certificate_bands(logo, signature, 1)
    # The real front signs three times: the instructor, the employer and the workers.
    front.objects += [Picture(76, 185, 50, 20, signature), Picture(140, 185, 50, 20, signature)]
    back = back_band()
    folder = tempfile.mkdtemp()  # readable by this user alone
    sent = size = 0
    try:
        with smtplib.SMTP("127.0.0.1", port) as smtp:
            for i in range(count):
                code = str(i + 1)
                files = [os.path.join(folder, "ConstanciaDC3_Anverso_%s.PDF" % code),
                         os.path.join(folder, "ConstanciaDC3_Reverso_%s.PDF" % code)]
                draw(files[0], front, report_peer.certificate_row(i), 12, footer, state)
                draw(files[1], back, None, 10)
                message = EmailMessage()
                message["From"] = SENDER
                message["To"] = "trabajador%s@empresa.test" % code
                message["Subject"] = SUBJECT
                message.set_content(TEMPLATE.replace("<NombreTrabajador>", "José Ángel " + code)
                                    .replace("<NombreEmpresa>", COMPANY))
                for file in files:
                    with open(file, "rb") as f:
                        data = f.read()
                    size += len(data)
                    message.add_attachment(data, maintype="application", subtype="pdf",
                                           filename=os.path.basename(file))
                smtp.send_message(message)
                sent += 1
                for file in files:
                    os.remove(file)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    ms = (time.perf_counter() - start) * 1000
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print("%d %d %d %d" % (round(ms), peak, size, sent))


if __name__ == "__main__":
    main()
