/*
 * Holds the operations service's shared machinery. Every domain method builds a Call or
 * SqlStatement and hands it to one of four runners (rows, query, execute, firstValue), which run
 * it on the data source fetched at that moment. withCompany makes the current company the first
 * argument, and company() re-reads the code through the stored function on each call, so choosing
 * another company needs no new service. The existence and deletion checks turn a count into a
 * boolean through firstValue. callFromText turns caller-given exec text into a Call and refuses
 * any other procedure.
 */
#include "data/MDLOPERACION.h"

#include "data/CompanyCode.h"
#include "data/ErrorReporter.h"
#include "data/ExecParser.h"
#include "data/TAdoDataSource.h"

// The service's shared machinery, the generic runners and the existence and deletion checks.
// The other methods live beside it by domain (MDLOPERACION_*.cpp).
namespace capa {

namespace {

// The centre list of the "cursos tomados" reports: 0 means every centre, else "(10,20)".
QVariant centreList(const QString &centres)
{
    // Only the trimmed text decides the all-centres case, so "", "  " and " 0 " all give the
    // integer 0. "10,20" gives the text "(10,20)", built from the argument as passed.
    const QString list = centres.trimmed();
    if (list.isEmpty() || list == QLatin1String("0"))
        return qlonglong(0);
    return QStringLiteral("(%1)").arg(centres);
}

// Ids arrive as numbers or as the text the screens hold ("      12"); statements bind integers.
QVariant integerValue(const QVariant &value)
{
    // Goes through the text form so that both a qlonglong and padded screen text convert: "
    // 12" binds as 12. Text that is not a whole number, including an empty string, is bound as
    // given.
    bool ok = false;
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : value;
}

} // namespace

// The functions are stored, not called. Either may be empty: then dataSource() answers null, and
// company() passes an empty code to companyNumber.
MDLOPERACION::MDLOPERACION(std::function<TAdoDataSource *()> dataSource, std::function<QString()> companyCode)
    : m_dataSource(std::move(dataSource)), m_companyCode(std::move(companyCode))
{
}

// The pointer and the code are captured by copy into the lambdas, so this instance always sees the
// same values.
MDLOPERACION::MDLOPERACION(TAdoDataSource *dataSource, const QString &companyCode)
    : MDLOPERACION([dataSource] { return dataSource; }, [companyCode] { return companyCode; })
{
}

QVariant MDLOPERACION::company() const
{
    return companyNumber(m_companyCode ? m_companyCode() : QString());
}

Call MDLOPERACION::withCompany(const QString &procedure) const
{
    // Blanks around the name are trimmed, so " capaObtenCursos " runs the same call as
    // "capaObtenCursos". The company is always the first argument, ahead of anything the caller
    // appends.
    Call call(procedure.trimmed());
    call.arg(company());
    return call;
}

ResultSet MDLOPERACION::rows(const Command &command) const
{
    // A failed query answers no rows; its columns, when the engine gave them, stay readable by name.
    TSQLQuery query(dataSource(), command);
    return query.result();
}

OpenQuery MDLOPERACION::query(const Command &command) const
{
    // Allocated on the heap so that ownership passes to the caller. With no rows, including a
    // failed query, the object is destroyed here and the caller gets null, so a non-null result
    // has at least one row.
    auto result = std::make_unique<TSQLQuery>(dataSource(), command);
    if (result->RecCount() <= 0)
        return nullptr;
    // Positions on the first row so callers can read fields at once.
    result->GoTop();
    return result;
}

bool MDLOPERACION::execute(const Command &command) const
{
    TAdoDataSource *source = dataSource();
    // With no connection yet, the answer is false without a throw. Any exception from Execute also
    // becomes false, so callers only ever see the boolean.
    if (!source)
        return false;
    try {
        return source->Execute(command);
    } catch (...) {
        return false;
    }
}

QVariant MDLOPERACION::firstValue(const Command &command) const
{
    TSQLQuery query(dataSource(), command);
    // Checking the columns as well keeps FieldGet(0) from running when a row has no columns. The
    // invalid QVariant lets callers tell "no row" apart from a real 0.
    if (query.RecCount() <= 0 || query.FieldCount() <= 0)
        return {};
    return query.FieldGet(0);
}

bool MDLOPERACION::countIsPositive(const Command &command) const
{
    const QVariant count = firstValue(command);
    // Any non-zero count gives true, including a negative one. No row gives false, so a failed
    // query reads as "does not exist".
    return count.isValid() && count.toLongLong() != 0;
}

bool MDLOPERACION::countIsZero(const Command &command) const
{
    const QVariant count = firstValue(command);
    // A count of 0 gives true. No row gives false, so a failed count query forbids the deletion
    // instead of allowing it.
    return count.isValid() && count.toLongLong() <= 0;
}

// --- Generic runners

OpenQuery MDLOPERACION::consultaCatalogo(const QString &proc) const
{
    return query(withCompany(proc));
}

ResultSet MDLOPERACION::consultaArray(const QString &proc) const
{
    return rows(withCompany(proc));
}

ResultSet MDLOPERACION::consultaCatalogoData(const QString &proc, const QVariant &key) const
{
    Call call = withCompany(proc);
    // The key is sent only when it has content. QVariant() or "" send just the company, while the
    // number 0 converts to "0" and is sent.
    if (key.isValid() && !key.isNull() && !key.toString().isEmpty())
        call.arg(key);
    return rows(call);
}

OpenQuery MDLOPERACION::consultaCatalogoDetalle(const QString &proc, const QVariant &key) const
{
    return query(withCompany(proc).arg(key));
}

OpenQuery MDLOPERACION::consultaCatalogoDiploma(const QString &proc, const QVariant &programming,
                                                const QVariant &code) const
{
    return query(withCompany(proc).arg(programming).arg(code));
}

OpenQuery MDLOPERACION::consultaReporte(const QVariant &idProgramacion, const QString &proc) const
{
    return query(withCompany(proc).arg(idProgramacion));
}

OpenQuery MDLOPERACION::consultaReporteFechas(const QVariant &id, const QString &fromDate, const QString &toDate,
                                              const QString &proc) const
{
    return query(withCompany(proc).arg(id).arg(fromDate).arg(toDate));
}

OpenQuery MDLOPERACION::consultaReporteCursosTomados(const QVariant &idProgramacion, const QString &proc,
                                                     const QString &centres) const
{
    // centreList decides whether the second argument is the integer 0 or a list in parentheses.
    return query(withCompany(proc).arg(idProgramacion).arg(centreList(centres)));
}

OpenQuery MDLOPERACION::consultaReporteCursosTomadosPorTrabajador(const QVariant &idProgramacion, const QString &proc,
                                                                  const QString &centres, const QString &fromDate,
                                                                  const QString &toDate) const
{
    return query(withCompany(proc).arg(idProgramacion).arg(centreList(centres)).arg(fromDate).arg(toDate));
}

std::optional<Call> MDLOPERACION::callFromText(const QString &text, const QString &procedure) const
{
    try {
        // A procedure mismatch is thrown as ExecSyntaxError so that it takes the same report path
        // as a parse failure.
        Call call = ExecParser::parse(text);
        // Names are compared without regard to case, so "EXEC CAPAAVANCEACUMULADOVACIO 1" is
        // accepted for capaAvanceAcumuladoVacio. An empty procedure accepts whatever single call
        // the parser reads.
        if (procedure.isEmpty() || call.procedure.compare(procedure, Qt::CaseInsensitive) == 0)
            return call;
        throw ExecSyntaxError(QStringLiteral("Se esperaba una llamada a %1.").arg(procedure));
    } catch (const ExecSyntaxError &e) {
        TAdoDataSource *source = dataSource();
        // The refusal is reported only when both a data source and its error reporter exist.
        // Without them nothing is reported, but the answer is still nullopt.
        if (source && source->backend().errors)
            source->backend().errors->report(
                {QStringLiteral("Error"), QStringLiteral("ADODB:RecordSet:Open( '%1' )").arg(text), e.message(), {}});
        return std::nullopt;
    }
}

// The caller's argument text is read by the exec tokenizer into values: it can add arguments to
// this one procedure, never change which procedure runs or add a statement.
OpenQuery MDLOPERACION::obtenVacio(const QString &arguments) const
{
    static const QString procedure = QStringLiteral("capaAvanceAcumuladoVacio");
    // The answer is null either when callFromText refuses the text or when the accepted call
    // yields no rows.
    const std::optional<Call> call = callFromText(QStringLiteral("exec %1 %2").arg(procedure, arguments), procedure);
    return call ? query(*call) : nullptr;
}

// --- Existence and deletion checks

namespace {

SqlStatement countWhere(const QString &table, const QString &column, const QString &value, const QString &company)
{
    // Table and column are spliced into the text and come only from the fixed literals in the
    // callers below, while the searched value and the company number are bound. Unlike company(),
    // the company here is the code the caller passes.
    return SqlStatement(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND empresa = ?").arg(table, column),
                        {value, companyNumber(company)});
}

} // namespace

bool MDLOPERACION::ExisteInstructor(const QString &name, const QString &company) const
{
    return countIsPositive(countWhere(QStringLiteral("capa_instructor"), QStringLiteral("nombre"), name, company));
}

bool MDLOPERACION::ExisteInstitucion(const QString &key, const QString &company) const
{
    return countIsPositive(countWhere(QStringLiteral("capa_institucion"), QStringLiteral("clave"), key, company));
}

bool MDLOPERACION::ExisteLugar(const QString &key, const QString &company) const
{
    return countIsPositive(countWhere(QStringLiteral("capa_lugar"), QStringLiteral("idlugar"), key, company));
}

bool MDLOPERACION::ExisteCatalogoArea(const QString &key, const QString &company) const
{
    return countIsPositive(countWhere(QStringLiteral("capa_catalogoarea"), QStringLiteral("clave"), key, company));
}

bool MDLOPERACION::ExisteTipoCurso(const QString &key, const QString &company) const
{
    return countIsPositive(countWhere(QStringLiteral("capa_tipocurso"), QStringLiteral("idtipocurso"), key, company));
}

bool MDLOPERACION::ExisteCatalogoTemarioInterno(const QString &key, const QString &company) const
{
    return countIsPositive(countWhere(QStringLiteral("capa_temariointerno"), QStringLiteral("clave"), key, company));
}

bool MDLOPERACION::ExisteTema(const QString &key, const QString &company, const QVariant &idTemarioInterno) const
{
    // The syllabus id goes through integerValue so that padded screen text binds as a number. The
    // bound values follow the placeholders: key, syllabus, company.
    return countIsPositive(SqlStatement(
        QStringLiteral("SELECT count(*) FROM capa_tema WHERE clave = ? AND idtemariointerno = ? AND empresa = ?"),
        {key, integerValue(idTemarioInterno), companyNumber(company)}));
}

bool MDLOPERACION::ExisteCalificacion(const QString &name, const QString &company) const
{
    return countIsPositive(
        countWhere(QStringLiteral("capa_evalcalificacion"), QStringLiteral("nombre"), name, company));
}

bool MDLOPERACION::ExistePregunta(const QString &type, const QString &company) const
{
    return countIsPositive(countWhere(QStringLiteral("capa_evaltipopregunta"), QStringLiteral("tipo"), type, company));
}

bool MDLOPERACION::ExisteClasificacion(const QString &type, const QString &company) const
{
    // Uses the same table and column as ExistePregunta, so both answer alike for the same type.
    return ExistePregunta(type, company);
}

bool MDLOPERACION::ExisteTemario(const QString &name, const QString &company) const
{
    // The procedure takes the name first and the company number second, so withCompany, which
    // would put the company first, is not used.
    return countIsPositive(Call(QStringLiteral("capaValidaNombreTemario")).arg(name).arg(companyNumber(company)));
}

bool MDLOPERACION::ValidaEliminaInstructorProgramacion(const QVariant &idInstructor) const
{
    // There is no company filter: an instructor used by a programme of any company blocks the
    // deletion.
    return countIsZero(SqlStatement(QStringLiteral("SELECT count(*) FROM capa_programacion WHERE idinstructor = ?"),
                                    {integerValue(idInstructor)}));
}

bool MDLOPERACION::ValidaEliminaInstructorCurso(const QVariant &idInstructor) const
{
    return countIsZero(SqlStatement(QStringLiteral("SELECT count(*) FROM capa_cursoinstructor WHERE idinstructor = ?"),
                                    {integerValue(idInstructor)}));
}

bool MDLOPERACION::ValidaMatriz(const QString &courseKey) const
{
    // Scoped by the current company rather than a passed code; the course key is trimmed before it
    // is bound.
    const QVariant flag = firstValue(
        SqlStatement(QStringLiteral("SELECT matrizhabilidades FROM capa_curso WHERE clave = ? AND empresa = ?"),
                     {courseKey.trimmed(), company()}));
    // The comparison is case-sensitive after trimming: " S " gives true, while "s", "N" or no row
    // give false.
    return flag.isValid() && flag.toString().trimmed() == QLatin1String("S");
}

qlonglong MDLOPERACION::ExisteRelacionEmpleadoCurso(const QVariant &curso, const QVariant &codigo) const
{
    // The bound values follow the placeholder order: company, then worker code, then course.
    const QVariant count = firstValue(
        SqlStatement(QStringLiteral("SELECT count(*) FROM capa_empleadocurso WHERE empresa = ? AND codigo = ? "
                                    "AND idcurso = ?"),
                     {company(), integerValue(codigo), integerValue(curso)}));
    // -1 tells "no row", which includes a failed query, apart from a real count of 0.
    return count.isValid() ? count.toLongLong() : -1;
}

} // namespace capa
