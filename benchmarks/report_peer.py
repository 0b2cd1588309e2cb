#!/usr/bin/python3
"""The report benchmark's jobs drawn with ReportLab's canvas, as the peer to measure against.

    report_peer.py listing ROWS FILE
    report_peer.py certificates COUNT FILE LOGO SIGNATURE

Draws the same pages as report_benchmark (the course catalogue over ROWS rows, with its page breaks,
wrapped names and "Página N de M"; or COUNT one-page certificates with the same boxes, texts and images)
in the same fonts, and prints one line: "<milliseconds> <peak resident KiB> <file bytes> <pages>". The time
covers the drawing and the file, not the interpreter's start-up. Exits with 3 when ReportLab is missing.
"""
import datetime
import os
import resource
import sys
import time

try:
    from reportlab.lib.utils import ImageReader, simpleSplit
    from reportlab.pdfbase.pdfmetrics import registerFont, stringWidth
    from reportlab.pdfbase.ttfonts import TTFont
    from reportlab.pdfgen.canvas import Canvas
except ImportError:
    print("python3-reportlab no está instalado", file=sys.stderr)
    sys.exit(3)

MM = 72 / 25.4
FONTS = "/usr/share/fonts/truetype/dejavu/"
# DejaVu Sans as the engine measures it: ascent and line spacing per point of size.
ASCENT = 0.928
LINE = 1.164
MONTHS = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
          "noviembre", "diciembre"]


def register_fonts():
    for name, file in (("Sans", "DejaVuSans.ttf"), ("Sans-Bold", "DejaVuSans-Bold.ttf"),
                       ("Sans-Oblique", "DejaVuSans-Oblique.ttf")):
        registerFont(TTFont(name, FONTS + file))


def font_name(bold, italic):
    return "Sans-Bold" if bold else "Sans-Oblique" if italic else "Sans"


class Text:
    """A text box of a band, in millimetres from the band's top-left corner."""

    def __init__(self, x, y, w, h, value, size=9, bold=False, italic=False, align="left", grow=False):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.value = value  # a string, or a function of the row
        self.size, self.font, self.align, self.grow = size, font_name(bold, italic), align, grow
        self.step = size * LINE / MM  # mm

    def lines(self, row):
        value = self.value(row) if callable(self.value) else self.value
        lines = []
        for paragraph in value.split("\n"):
            lines += simpleSplit(paragraph, self.font, self.size, self.w * MM) or [""]
        return lines

    def height(self, lines):
        return max(self.h, len(lines) * self.step) if self.grow else self.h

    def draw(self, page, top, lines):
        canvas, height = page.canvas, page.height
        shown = lines if self.grow else lines[:max(1, int((self.h + 0.5) // self.step))]
        canvas.setFont(self.font, self.size)
        for i, line in enumerate(shown):
            y = height - (page.top + top + self.y + i * self.step) * MM - self.size * ASCENT
            if self.align == "right":
                canvas.drawRightString((page.left + self.x + self.w) * MM, y, line)
            elif self.align == "center":
                canvas.drawCentredString((page.left + self.x + self.w / 2) * MM, y, line)
            else:
                canvas.drawString((page.left + self.x) * MM, y, line)


class Box:
    def __init__(self, x, y, w, h, border=0.3, fill=None):
        self.x, self.y, self.w, self.h, self.border, self.fill = x, y, w, h, border, fill

    def draw(self, page, top, _):
        canvas = page.canvas
        if self.fill:
            canvas.setFillColor(self.fill)
        canvas.setLineWidth(self.border * MM)
        canvas.rect((page.left + self.x) * MM, page.height - (page.top + top + self.y + self.h) * MM, self.w * MM,
                    self.h * MM, stroke=1 if self.border > 0 else 0, fill=1 if self.fill else 0)
        canvas.setFillColor("black")


class Line:
    def __init__(self, x1, y1, x2, y2, width=0.3):
        self.x1, self.y1, self.x2, self.y2, self.width = x1, y1, x2, y2, width

    def draw(self, page, top, _):
        page.canvas.setLineWidth(self.width * MM)
        page.canvas.line((page.left + self.x1) * MM, page.height - (page.top + top + self.y1) * MM,
                         (page.left + self.x2) * MM, page.height - (page.top + top + self.y2) * MM)


class Picture:
    def __init__(self, x, y, w, h, image):
        self.x, self.y, self.w, self.h, self.image = x, y, w, h, image

    def draw(self, page, top, _):
        page.canvas.drawImage(self.image, (page.left + self.x) * MM, page.height - (page.top + top + self.y + self.h) * MM,
                              self.w * MM, self.h * MM, mask="auto", preserveAspectRatio=True, anchor="c")


class Band:
    def __init__(self, height, objects):
        self.height, self.objects = height, objects

    def lay_out(self, row):
        """The lines of every text and the band's height for this row."""
        lines = [o.lines(row) if isinstance(o, Text) else None for o in self.objects]
        height = self.height
        for o, text in zip(self.objects, lines):
            if text is not None and o.grow:
                height = max(height, o.y + o.height(text))
        return lines, height

    def draw(self, page, top, laid):
        for o, text in zip(self.objects, laid[0]):
            o.draw(page, top, text)


class Page:
    def __init__(self, canvas, width, height, left, top):
        self.canvas, self.width, self.height, self.left, self.top = canvas, width, height, left, top


def money(value):
    return "${:,.2f}".format(value)


def listing(rows, path):
    words = ["Seguridad", "industrial", "para", "supervisores", "de", "planta", "y", "almacén"]
    data = []
    for i in range(rows):
        name = " ".join(words[(i + w) % len(words)] for w in range(3 + i % 9))
        data.append((i + 1, "CUR-%05d" % (i + 1), name, "Tipo %d" % (i % 12), "6000 Seguridad", 8.0 + i % 5,
                     1500.0 + i % 300, 20, "ACTIVO"))
    company = "Industrias del Bajío, S.A. de C.V."
    today = datetime.date.today()
    printed = "Impreso el %02d de %s de %d" % (today.day, MONTHS[today.month - 1], today.year)
    state = {"page": 0, "pages": 0}

    def page_of(_):
        return "Página %d de %d" % (state["page"], state["pages"])

    title = Band(24, [Text(0, 0, 259.4, 7, company, 14, bold=True, align="center"),
                      Text(0, 7, 129.4, 5, "Registro patronal: L2601815101", 9),
                      Text(129.4, 7, 130, 5, "R.F.C.: IBA010101AB1", 9, align="right"),
                      Text(0, 14, 259.4, 7, "CATÁLOGO DE CURSOS", 12, bold=True, align="center")])
    header = Band(6, [Text(0, 0, 129.4, 5, printed, 8, italic=True), Text(129.4, 0, 130, 5, page_of, 8, align="right")])
    columns = Band(9, [Box(0, 0, 259.4, 8, 0.2, "#dfe6ee")] + [
        Text(x, 1.5, w, 5, caption, 8, bold=True, align=align) for x, w, caption, align in (
            (1, 12, "Id", "left"), (14, 21, "Clave", "left"), (36, 76, "Nombre del curso", "left"),
            (113, 39, "Tipo de curso", "left"), (153, 39, "Área temática", "left"), (193, 14, "Horas", "right"),
            (208, 21, "Costo p/p", "right"), (229, 12, "Cap.", "right"), (245, 14, "Estatus", "left"))])
    body = Band(5, [Text(1, 0.5, 12, 4, lambda r: str(r[0]), 8),
                    Text(14, 0.5, 21, 4, lambda r: r[1], 8),
                    Text(36, 0.5, 76, 4, lambda r: r[2], 8, grow=True),
                    Text(113, 0.5, 39, 4, lambda r: r[3], 8, grow=True),
                    Text(153, 0.5, 39, 4, lambda r: r[4], 8, grow=True),
                    Text(193, 0.5, 14, 4, lambda r: "%.2f" % r[5], 8, align="right"),
                    Text(208, 0.5, 21, 4, lambda r: money(r[6]), 8, align="right"),
                    Text(229, 0.5, 12, 4, lambda r: str(r[7]), 8, align="right"),
                    Text(245, 0.5, 14, 4, lambda r: r[8], 8)])
    hours = sum(r[5] for r in data)
    average = sum(r[6] for r in data) / len(data)
    summary = Band(12, [Line(0, 1, 259.4, 1, 0.3),
                        Text(36, 2.5, 100, 5, "Total de cursos: {:,}".format(len(data)), 8, bold=True),
                        Text(153, 2.5, 54, 5, "Total de horas: {:,.2f}".format(hours), 8, bold=True, align="right"),
                        Text(153, 7.5, 76, 4.5, "Costo promedio por persona: " + money(average), 8, align="right")])
    footer = Band(6, [Line(0, 0.5, 259.4, 0.5, 0.2), Text(0, 1.5, 179.4, 4, company + " · Catálogo de Cursos", 7),
                      Text(179.4, 1.5, 80, 4, page_of, 7, align="right")])

    # First the page breaks (for "Página N de M"), keeping each row's lines; then the drawing.
    bottom = 195.9 - footer.height
    laid_rows = [body.lay_out(r) for r in data]
    breaks = set()
    y = title.height + header.height + columns.height
    first = header.height + columns.height
    for i, laid in enumerate(laid_rows):
        if y + laid[1] > bottom and y > first:
            breaks.add(i)
            y = first
        y += laid[1]
    pages = len(breaks) + 1 + (1 if y + summary.height > bottom else 0)
    state["pages"] = pages

    width, height = 279.4 * MM, 215.9 * MM
    canvas = Canvas(path, pagesize=(width, height))
    canvas.setTitle("Catálogo de Cursos")
    page = Page(canvas, width, height, 10, 10)

    def start(y):
        state["page"] += 1
        if state["page"] == 1:
            title.draw(page, y, title.lay_out(None))
            y += title.height
        header.draw(page, y, header.lay_out(None))
        columns.draw(page, y + header.height, columns.lay_out(None))
        return y + header.height + columns.height

    def end():
        footer.draw(page, bottom, footer.lay_out(None))
        canvas.showPage()

    y = start(0)
    for i, laid in enumerate(laid_rows):
        if i in breaks:
            end()
            y = start(0)
        body.draw(page, y, laid)
        y += laid[1]
    if y + summary.height > bottom:
        end()
        y = start(0)
    summary.draw(page, y, summary.lay_out(None))
    end()
    canvas.save()
    return pages


def certificate_bands(logo, signature, page_count):
    """The certificate's band and its page footer ("N de M" from state["page"]), and that state."""
    company = "Industrias del Bajío, S.A. de C.V."
    grey = "#d9d9d9"
    state = {"page": 0}
    band = Band(254, [
        Picture(0, 0, 40, 18, logo),
        Text(45, 2, 146, 12, "FORMATO DC-3\nCONSTANCIA DE COMPETENCIAS O DE HABILIDADES LABORALES", 11, bold=True,
             align="center"),
        Box(0, 22, 191.9, 8, fill=grey),
        Text(2, 23.5, 180, 5, "DATOS DEL TRABAJADOR", bold=True, align="center"),
        Box(0, 30, 191.9, 40),
        Text(2, 32, 120, 4, "Nombre (Anotar apellido paterno, apellido materno y nombre(s))", 7),
        Text(2, 37, 186, 6, lambda r: r[0], 11),
        Text(2, 45, 80, 4, "Clave Única de Registro de Población", 7),
        Text(2, 50, 120, 6, lambda r: r[1], 11),
        Text(2, 58, 80, 4, "Puesto", 7),
        Text(2, 63, 186, 6, lambda r: r[2]),
        Box(0, 72, 191.9, 8, fill=grey),
        Text(2, 73.5, 180, 5, "DATOS DE LA EMPRESA", bold=True, align="center"),
        Box(0, 80, 191.9, 24),
        Text(2, 82, 186, 6, company),
        Text(2, 92, 186, 6, "R.F.C. IBA010101AB1"),
        Box(0, 106, 191.9, 8, fill=grey),
        Text(2, 107.5, 180, 5, "DATOS DEL PROGRAMA DE CAPACITACIÓN", bold=True, align="center"),
        Box(0, 114, 191.9, 40),
        Text(2, 116, 186, 10, lambda r: "Nombre del curso: " + r[3], grow=True),
        Text(2, 128, 60, 6, lambda r: "Duración: %d horas" % r[4]),
        Text(70, 128, 120, 6, lambda r: "Periodo: %s a %s" % (r[5], r[6])),
        Text(2, 140, 186, 6, lambda r: "Agente capacitador: " + r[7]),
        Text(0, 160, 191.9, 10, "Los datos se asientan en esta constancia bajo protesta de decir verdad, apercibidos "
             "de la responsabilidad en que incurre todo aquel que no se conduce con verdad.", 8, align="center"),
        Picture(10, 185, 50, 20, signature),
        Line(5, 210, 60, 210), Line(68, 210, 123, 210), Line(131, 210, 186, 210),
        Text(5, 212, 55, 8, lambda r: "Instructor o tutor\n" + r[7], 7, align="center"),
        Text(68, 212, 55, 8, "Patrón o representante legal", 7, align="center"),
        Text(131, 212, 55, 8, "Representante de los trabajadores", 7, align="center")])
    footer = Band(5, [Text(120, 0, 71.9, 4, lambda _: "%d de %d" % (state["page"], page_count), 7, align="right")])
    return band, footer, state


LETTER = (215.9 * MM, 279.4 * MM)


def letter_page(canvas):
    """A Letter page with the certificate's 12 mm margins."""
    return Page(canvas, LETTER[0], LETTER[1], 12, 12)


def certificate_row(i):
    return ("PEREZ LOPEZ JUAN %d" % (i + 1), "PELJ800101HJCRPN%02d" % (i % 100), "Operador de montacargas",
            "Manejo seguro de montacargas y equipo de carga", 8, "02/03/2026", "03/03/2026", "ING. MARIA GARCIA RUIZ")


def certificates(count, path, logo_file, signature_file):
    band, footer, state = certificate_bands(ImageReader(logo_file), ImageReader(signature_file), count)
    canvas = Canvas(path, pagesize=LETTER)
    canvas.setTitle("Constancia")
    page = letter_page(canvas)
    bottom = 279.4 - 24 - footer.height
    for i in range(count):
        row = certificate_row(i)
        state["page"] = i + 1
        band.draw(page, 0, band.lay_out(row))
        footer.draw(page, bottom, footer.lay_out(row))
        canvas.showPage()
    canvas.save()
    return count


def main():
    job, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    start = time.perf_counter()
    register_fonts()
    if job == "listing":
        pages = listing(count, path)
    else:
        pages = certificates(count, path, sys.argv[4], sys.argv[5])
    ms = (time.perf_counter() - start) * 1000
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print("%d %d %d %d" % (round(ms), peak, os.path.getsize(path), pages))


if __name__ == "__main__":
    main()
