/*
 * Base of the DC-3 screens. The constructor creates the three text boxes and the year box, presets
 * the year to the current one and hides the RFC warning. A subclass places them through
 * variablesGroup() and calls cargaDatosEmpresa() to prefill them. The print methods read the boxes
 * at printing time, so what the user edited is what the certificate gets. Both sides go through
 * printReport with the backend's data for that side.
 */
#include "reportsui/Dc3FilterForm.h"

#include "data/Certificates.h"
#include "data/MDLOPERACION.h"
#include "data/PersonalKeyChecks.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// Each box is parented to the form, which owns and deletes it.
QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

Dc3FilterForm::Dc3FilterForm(ScreenContext &context, const QString &objectName, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    setObjectName(objectName);
    setWindowTitle(u"Formato DC-3"_s);
    txtRepresentanteTrabajadores = textBox(this, u"txtRepresentanteTrabajadores"_s, 150);
    txtRepresentanteEmpresa = textBox(this, u"txtRepresentanteEmpresa"_s, 150);
    txtGiroEmpresa = textBox(this, u"txtGiroEmpresa"_s, 150);
    txtAnio = textBox(this, u"txtAnio"_s, 4);
    txtAnio->setMinimumWidth(60);
    txtAnio->setMaximumWidth(80);
    // The validator limits typing to 1..9999 but lets partial input through, so anio() checks the
    // value again.
    txtAnio->setValidator(new QIntValidator(1, 9999, txtAnio));
    txtAnio->setText(QString::number(QDate::currentDate().year()));
    lblAvisoRFC = new QLabel(this);
    lblAvisoRFC->setObjectName(u"lblAvisoRFC"_s);
    lblAvisoRFC->setStyleSheet(u"color: #a00000; font-weight: bold"_s);
    lblAvisoRFC->setWordWrap(true);
    lblAvisoRFC->hide();
}

// Blank or whitespace-only input gives "Sin CURP"; otherwise the trimmed key is checked, so
// surrounding spaces never make a CURP malformed.
QString Dc3FilterForm::curpRemark(const QString &curp)
{
    if (curp.trimmed().isEmpty())
        return u"Sin CURP"_s;
    return curpIsWellFormed(curp.trimmed()) ? QString() : u"CURP mal formada"_s;
}

QString Dc3FilterForm::n8(const QVariant &number)
{
    // "123" becomes "     123"; longer values are not cut, so a nine-digit code stays nine
    // characters.
    return number.toString().trimmed().rightJustified(8, u' ');
}

// May be null; cargaDatosEmpresa checks before using it.
clsConexion *Dc3FilterForm::connection()
{
    return connectionTo(m_context.backend);
}

int Dc3FilterForm::anio() const
{
    bool ok = false;
    const int year = txtAnio->text().trimmed().toInt(&ok);
    // "2024" gives 2024; an empty box or "0" gives 0, which generaAnverso sends as "0".
    return ok && year >= 1 && year <= 9999 ? year : 0;
}

Dc3Variables Dc3FilterForm::dc3Variables() const
{
    // The texts go as typed, untrimmed, in the order: workers' representative, company
    // representative, line of business.
    return {txtRepresentanteTrabajadores->text(), txtRepresentanteEmpresa->text(), txtGiroEmpresa->text()};
}

QGroupBox *Dc3FilterForm::variablesGroup()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(u"grpFirmas"_s);
    auto *form = new QFormLayout(group);
    form->addRow(u"Representante de los Trabajadores"_s, txtRepresentanteTrabajadores);
    form->addRow(u"Representante de la Empresa"_s, txtRepresentanteEmpresa);
    form->addRow(u"Giro de la Empresa"_s, txtGiroEmpresa);
    form->addRow(u"Año a consultar"_s, txtAnio);
    // The label takes a whole row so its wrapped warning spans both columns.
    form->addRow(lblAvisoRFC);
    return group;
}

void Dc3FilterForm::cargaDatosEmpresa()
{
    if (m_context.oOperacion) {
        const ResultSet signatures = m_context.oOperacion->consultaCatalogoData(u"capaObtenFirmas"_s);
        // Only the first record is read; with no record or no operation service the boxes keep
        // what they had.
        if (!signatures.isEmpty()) {
            txtRepresentanteEmpresa->setText(signatures.first().trimmed(u"nombreempresa"_s));
            txtRepresentanteTrabajadores->setText(signatures.first().trimmed(u"nombretrabajadores"_s));
        }
    }
    if (clsConexion *cnx = connection())
        txtGiroEmpresa->setText(companyLineOfBusiness(*cnx, Empresa));
    const QString rfc = m_context.appText(u"RFCEmpresa"_s).trimmed();
    // The warning is only ever shown here, never hidden again, and printing goes on; the stored
    // RFC still prints.
    if (!rfcIsWellFormed(rfc)) {
        lblAvisoRFC->setText(rfc.isEmpty() ? u"La empresa no tiene RFC registrado: la constancia lo imprimirá vacío."_s
                                           : u"El RFC de la empresa (%1) no está bien formado: revíselo antes de "
                                             u"entregar las constancias."_s.arg(rfc));
        lblAvisoRFC->show();
    }
}

void Dc3FilterForm::generaAnverso(const QString &worker, const QString &programming, const QString &attendance)
{
    if (!m_context.oOperacion)
        return;
    printReport(m_context, dc3FrontReport,
                m_context.oOperacion->capaFormatoDC3(worker, QString::number(anio()), programming, attendance),
                dc3Variables().variables());
}

void Dc3FilterForm::generaReverso(bool withVariables)
{
    if (!m_context.oOperacion)
        return;
    // Without withVariables the report gets no variables at all.
    printReport(m_context, dc3BackReport, m_context.oOperacion->consultaEmpresa(),
                withVariables ? dc3Variables().variables() : QList<ReportVariable>{});
}

void Dc3FilterForm::generaAnversoDeLista(const TArrayBrowse *workers, bool chosenOnly, const QString &programming,
                                         const QString &attendance)
{
    const QString noWorkers = QStringLiteral("No existen empleados para generar el reporte.");
    const int selected = workers->currentRow();
    // `workers` must not be null. An empty list, or chosenOnly with no current row, stops with a
    // message instead of printing.
    if (workers->rowCount() == 0 || (chosenOnly && selected < 0)) {
        messages().stop(noWorkers);
        return;
    }
    generaAnverso(chosenOnly ? n8(workers->value(selected, 0)) : QStringLiteral("0"), programming, attendance);
}

} // namespace capa
