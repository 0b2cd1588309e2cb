/*
 * Writes the demo database: each company from companies() gets its company row, centres and
 * payroll positions, then its workers and their position keys. After that come the base-company
 * marker, the occupation relations, two users and three profiles. One Generator and one curpStems
 * hash are created in seedDemo and passed through every addWorkers call, so each worker depends on
 * every draw and CURP before it, across companies. Reordering companies, row fields or calls to g
 * changes every later row.
 */
#include "data/DbSession.h"
#include "database/seed/BatchInsert.h"
#include "database/seed/Catalogs.h"
#include "database/seed/Names.h"
#include "database/seed/PersonalKeys.h"
#include "database/seed/Seed.h"

#include <QHash>

// Demo data: three companies of different size with their departments, positions and workers, and users
// of every kind. Everything comes from a fixed-seed generator, so every run writes the same rows (only
// the users' expiry follows the day of seeding).
namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

// xorshift64*: small, and the same sequence on every platform and Qt version.
class Generator {
public:
    // A zero state would stay zero under the shifts and XORs of next(), so a zero seed is replaced
    // by a fixed nonzero constant.
    explicit Generator(quint64 seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ULL) {}
    quint64 next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1DULL;
    }
    // Keeps the top 31 bits of next() and reduces them modulo n, giving 0..n-1. For example,
    // below(12) for the birth month gives 0..11, hence the 1 + at that call.
    int below(int n) { return static_cast<int>((next() >> 33) % static_cast<quint64>(n)); }
    // below(100) is 0..99, so percent(0) is never true, percent(100) is always true, and
    // percent(68) is true for draws 0..67.
    bool percent(int p) { return below(100) < p; }
    template <typename T>
    const T &pick(const QList<T> &list)
    {
        return list.at(below(static_cast<int>(list.size())));
    }

private:
    quint64 m_state;
};

// A payroll position whose centre holds the code of one of its company's centres; weight is its
// share in pickPosition.
struct Position {
    QString code;
    QString name;
    QString centre;
    int weight; // relative head count
    bool unionised;
};

struct Centre {
    QString code;
    QString name;
};

// Fixed description of a demo company. number keys every company-scoped row, and workers,
// percentMen and imssSubdelegation drive addWorkers.
struct Company {
    int number;
    QString name;
    QString reference; // empty: none stored
    QString rfcLetters;
    QDate incorporated;
    QString employerRegistration;
    QString business;
    QString street, streetNumber, neighbourhood, municipality, stateKey, postalCode, phone, mailDomain, legalRep;
    int workers;
    int percentMen;
    int imssSubdelegation;
    QList<Centre> centres;
    QList<Position> positions;
};

QList<Company> companies()
{
    return {
        {1,
         u"Manufacturas Industriales del Norte, S.A. de C.V."_s,
         u"MINSA"_s,
         u"MIN"_s,
         QDate(2003, 5, 15),
         u"Y5412345109"_s,
         u"Fabricación de partes metálicas troqueladas para la industria automotriz"_s,
         u"Blvd. Isidro López Zertuche"_s,
         u"4650"_s,
         u"Parque Industrial Saltillo-Ramos Arizpe"_s,
         u"Ramos Arizpe"_s,
         u"05"_s,
         u"25900"_s,
         u"844 411 2300"_s,
         u"minsa.com.mx"_s,
         u"Ing. Roberto Treviño Garza"_s,
         640,
         68,
         54,
         {{u"100"_s, u"Dirección General"_s},
          {u"110"_s, u"Recursos Humanos"_s},
          {u"120"_s, u"Contabilidad y Finanzas"_s},
          {u"130"_s, u"Compras"_s},
          {u"200"_s, u"Producción Estampado"_s},
          {u"210"_s, u"Producción Soldadura"_s},
          {u"220"_s, u"Producción Ensamble"_s},
          {u"300"_s, u"Mantenimiento"_s},
          {u"310"_s, u"Aseguramiento de Calidad"_s},
          {u"320"_s, u"Ingeniería de Procesos"_s},
          {u"400"_s, u"Almacén y Embarques"_s},
          {u"500"_s, u"Seguridad, Higiene y Medio Ambiente"_s}},
         {{u"DG01"_s, u"Director General"_s, u"100"_s, 1, false},
          {u"RH01"_s, u"Gerente de Recursos Humanos"_s, u"110"_s, 1, false},
          {u"RH02"_s, u"Analista de Nóminas"_s, u"110"_s, 3, false},
          {u"RH03"_s, u"Coordinador de Capacitación"_s, u"110"_s, 2, false},
          {u"CF01"_s, u"Contador General"_s, u"120"_s, 2, false},
          {u"CF02"_s, u"Auxiliar Contable"_s, u"120"_s, 4, false},
          {u"CO01"_s, u"Comprador"_s, u"130"_s, 4, false},
          {u"PR01"_s, u"Supervisor de Producción"_s, u"200"_s, 6, false},
          {u"PR02"_s, u"Operador de Prensa"_s, u"200"_s, 110, true},
          {u"PR03"_s, u"Soldador"_s, u"210"_s, 90, true},
          {u"PR04"_s, u"Operador de Robot de Soldadura"_s, u"210"_s, 30, true},
          {u"PR05"_s, u"Ensamblador"_s, u"220"_s, 140, true},
          {u"PR06"_s, u"Líder de Línea"_s, u"220"_s, 12, true},
          {u"MT01"_s, u"Técnico Electromecánico"_s, u"300"_s, 28, true},
          {u"MT02"_s, u"Jefe de Mantenimiento"_s, u"300"_s, 2, false},
          {u"CA01"_s, u"Inspector de Calidad"_s, u"310"_s, 30, true},
          {u"CA02"_s, u"Ingeniero de Calidad"_s, u"310"_s, 6, false},
          {u"IP01"_s, u"Ingeniero de Procesos"_s, u"320"_s, 8, false},
          {u"AL01"_s, u"Almacenista"_s, u"400"_s, 24, true},
          {u"AL02"_s, u"Montacarguista"_s, u"400"_s, 18, true},
          {u"SH01"_s, u"Coordinador de Seguridad e Higiene"_s, u"500"_s, 3, false}}},
        {2,
         u"Servicios Logísticos del Bajío, S.A. de C.V."_s,
         {},
         u"SLB"_s,
         QDate(2011, 8, 22),
         u"G2510487106"_s,
         u"Almacenamiento, distribución y transporte de mercancías"_s,
         u"Carretera León-Silao km 156"_s,
         u"S/N"_s,
         u"Puerto Interior"_s,
         u"Silao de la Victoria"_s,
         u"11"_s,
         u"36275"_s,
         u"472 722 9100"_s,
         u"slbajio.com.mx"_s,
         u"Lic. Mariana Ortega Salinas"_s,
         72,
         62,
         11,
         {{u"10"_s, u"Administración"_s},
          {u"20"_s, u"Operaciones de Almacén"_s},
          {u"30"_s, u"Transporte"_s},
          {u"40"_s, u"Atención a Clientes"_s}},
         {{u"AD01"_s, u"Gerente de Sucursal"_s, u"10"_s, 1, false},
          {u"AD02"_s, u"Auxiliar Administrativo"_s, u"10"_s, 4, false},
          {u"OP01"_s, u"Supervisor de Almacén"_s, u"20"_s, 3, false},
          {u"OP02"_s, u"Auxiliar de Almacén"_s, u"20"_s, 20, true},
          {u"OP03"_s, u"Montacarguista"_s, u"20"_s, 10, true},
          {u"TR01"_s, u"Operador de Tractocamión"_s, u"30"_s, 14, true},
          {u"TR02"_s, u"Despachador de Tráfico"_s, u"30"_s, 3, false},
          {u"AC01"_s, u"Ejecutivo de Atención a Clientes"_s, u"40"_s, 5, false}}},
        {12,
         u"Alimentos La Huasteca, S. de R.L. de C.V."_s,
         u"La Huasteca"_s,
         u"ALH"_s,
         QDate(1999, 2, 11),
         u"E6010293102"_s,
         u"Elaboración de conservas, salsas y chiles envasados"_s,
         u"Av. de las Industrias"_s,
         u"1208"_s,
         u"Zona Industrial"_s,
         u"San Luis Potosí"_s,
         u"24"_s,
         u"78395"_s,
         u"444 824 5500"_s,
         u"lahuasteca.mx"_s,
         u"C.P. Jorge Cárdenas Rivera"_s,
         48,
         45,
         24,
         {{u"A1"_s, u"Administración y Ventas"_s},
          {u"P1"_s, u"Producción"_s},
          {u"C1"_s, u"Control de Calidad"_s},
          {u"M1"_s, u"Mantenimiento"_s}},
         {{u"0101"_s, u"Gerente de Planta"_s, u"A1"_s, 1, false},
          {u"0102"_s, u"Ejecutivo de Ventas"_s, u"A1"_s, 4, false},
          {u"0201"_s, u"Operador de Envasadora"_s, u"P1"_s, 16, true},
          {u"0202"_s, u"Cocinero Industrial"_s, u"P1"_s, 8, true},
          {u"0203"_s, u"Ayudante General"_s, u"P1"_s, 12, true},
          {u"0301"_s, u"Analista de Laboratorio"_s, u"C1"_s, 3, false},
          {u"0401"_s, u"Mecánico de Mantenimiento"_s, u"M1"_s, 4, true}}},
    };
}

// Linear scan of states() by key; an unknown key returns the first state in the list instead of
// failing.
const State &stateOf(const QString &key)
{
    for (const State &s : states()) {
        if (s.key == key)
            return s;
    }
    return states().first();
}

// Weighted draw: n falls in 0..total-1, and each position subtracts its weight until n is below
// one. With weights 1, 3 and 2 (total 6), n = 4 skips the first (n becomes 3), skips the second (3
// is not below 3, so n becomes 0) and returns the third.
const Position &pickPosition(Generator &g, const QList<Position> &positions)
{
    int total = 0;
    for (const Position &p : positions)
        total += p.weight;
    int n = g.below(total);
    for (const Position &p : positions) {
        if (n < p.weight)
            return p;
        n -= p.weight;
    }
    return positions.constLast();
}

int educationLevel(Generator &g, bool unionised)
{
    // Plant workers mostly finished secondary or high school; staff mostly hold a degree.
    static const QList<int> plant{1, 2, 2, 2, 2, 3, 3, 3, 4, 4};
    // Each list has ten entries, so a level's chance is its count in tenths: plant gives level 2
    // four times in ten, and staff gives level 5 five times in ten.
    static const QList<int> staff{3, 4, 5, 5, 5, 5, 5, 6, 7, 7};
    return g.pick(unionised ? plant : staff);
}

// Takes only the first space-separated word of the given name, passes it through keyLetters and
// lower-cases it, with ñ (U+00F1) written as n.
QString mailPart(const QString &name)
{
    QString out;
    for (const QChar c : keyLetters(name.section(QLatin1Char(' '), 0, 0)).toLower())
        out.append(c == QChar(0x00F1) ? QLatin1Char('n') : c);
    return out;
}

QString surnameForMail(const QString &surname)
{
    // "De la Cruz" -> "delacruz"
    QString out;
    // Unlike mailPart, this uses the whole surname and drops every non-letter, including the
    // spaces between particles.
    for (const QChar c : keyLetters(surname).toLower()) {
        if (c.isLetter())
            out.append(c == QChar(0x00F1) ? QLatin1Char('n') : c);
    }
    return out;
}

void addCompany(DbSession &session, const Company &c)
{
    // reference is stored as NULL when empty. The RFC's third argument comes from the company
    // number: 1 * 37 + 5 = 42 for company 1, and 449 for company 12. The state is stored by name,
    // looked up from its key.
    session.exec(
        u"INSERT INTO empresas (empresa, nombre_empresa, referencia, rfc, registro_patronal, actividad_empresa, "
        u"calle, numero, colonia, municipio, estado, codigo_postal, telefono, email, representante_legal) "
        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {c.number, c.name, c.reference.isEmpty() ? QVariant() : QVariant(c.reference),
         companyRfc(c.rfcLetters, c.incorporated, c.number * 37 + 5), c.employerRegistration, c.business, c.street,
         c.streetNumber, c.neighbourhood, c.municipality, stateOf(c.stateKey).name, c.postalCode, c.phone,
         u"contacto@"_s + c.mailDomain, c.legalRep});
    {
        // The braces end the centres batch object's life before the positions batch is created, so
        // the two never exist at once.
        BatchInsert centres(session, u"centros"_s, {u"empresa"_s, u"centro"_s, u"nomdepto"_s});
        for (const Centre &centre : c.centres)
            centres.add({c.number, centre.code, centre.name});
    }
    BatchInsert positions(session, u"tabulador"_s, {u"empresa"_s, u"ocupacion"_s, u"actividad"_s, u"sindicalizado"_s});
    for (const Position &p : c.positions)
        positions.add({c.number, p.code, p.name, p.unionised ? u"S"_s : u"N"_s});
}

// Writes c.workers employees with codes 1..workers, each with one llaves row for its centre and
// position. curpStems counts the CURPs written so far by their first 16 characters.
void addWorkers(DbSession &session, const Company &c, Generator &g, QHash<QString, int> &curpStems)
{
    BatchInsert workers(session, u"empleados"_s,
                        {u"empresa"_s,
                         u"codigo"_s,
                         u"nombre"_s,
                         u"ap_paterno"_s,
                         u"ap_materno"_s,
                         u"curp"_s,
                         u"rfc"_s,
                         u"nss"_s,
                         u"email"_s,
                         u"sexo"_s,
                         u"fecha_nacimiento"_s,
                         u"fecha_ingreso"_s,
                         u"fecha_baja"_s,
                         u"idestado"_s,
                         u"municipio"_s,
                         u"nivel_estudios"_s,
                         u"documento_probatorio"_s,
                         u"institucion_publica"_s,
                         u"ultmov"_s,
                         u"activo"_s},
                        50);
    BatchInsert keys(session, u"llaves"_s, {u"empresa"_s, u"codigo"_s, u"centro"_s, u"ocupacion"_s});
    const QDate lastHire(2026, 6, 30);
    for (int i = 0; i < c.workers; ++i) {
        const int code = i + 1;
        const bool man = g.percent(c.percentMen);
        Person p;
        p.nombre = g.pick(man ? maleNames() : femaleNames());
        p.apPaterno = g.pick(surnames());
        p.apMaterno = g.pick(surnames());
        p.sex = man ? QLatin1Char('H') : QLatin1Char('M');
        // The year is 1962 plus 0..43, the month 1..12 and the day 1..28, so every generated date
        // is valid in any month.
        p.birth = QDate(1962 + g.below(44), 1 + g.below(12), 1 + g.below(28));
        // Most workers were born in the state where the company is.
        const State &birthState = g.percent(80) ? stateOf(c.stateKey) : g.pick(states());
        p.stateCurpCode = birthState.curpCode;

        // Hiring starts at the latest of the 18th birthday, the company's incorporation and a
        // fixed floor date.
        const QDate earliest = std::max(p.birth.addYears(18), std::max(c.incorporated, QDate(1995, 1, 1)));
        // When earliest is on or after lastHire, the span is clamped to 1, below returns 0 and the
        // worker is hired on earliest itself.
        const QDate hired = earliest.addDays(g.below(std::max<qint64>(1, earliest.daysTo(lastHire))));

        // curp(p, 0) is called only to get the 16-character stem. The count stored before this
        // worker becomes its homonym number, so the first holder of a stem gets 0 and the second
        // gets 1.
        QString stem = curp(p, 0).left(16);
        const int homonym = curpStems.value(stem, 0);
        curpStems.insert(stem, homonym + 1);

        const Position &position = pickPosition(g, c.positions);
        const int level = educationLevel(g, position.unionised);
        // Levels 5 and up give document 1, 3 or 4 give 2, and 1 or 2 give 3. Level 4, for example,
        // gives 2.
        const int document = level >= 5 ? 1 : (level >= 3 ? 2 : (level >= 1 ? 3 : 4));
        // About 3 in 100 workers have left. Their leaving day is 30 to 929 days after hiring, and
        // they are written with ultmov B and activo N.
        const bool left = g.percent(3);
        const QDate leftOn = left ? hired.addDays(30 + g.below(900)) : QDate();

        // Braced-list elements are evaluated left to right, so the RFC draw always comes before
        // the public-institution draw. In the address, %1 and %2 take the name and surname parts,
        // %3 the code and %4 the domain.
        workers.add({c.number,
                     code,
                     p.nombre,
                     p.apPaterno,
                     p.apMaterno,
                     curp(p, homonym),
                     personRfc(p, g.below(34 * 34)),
                     nss(c.imssSubdelegation, hired.year(), p.birth.year(), code),
                     QStringLiteral("%1.%2%3@%4")
                         .arg(mailPart(p.nombre), surnameForMail(p.apPaterno))
                         .arg(code)
                         .arg(c.mailDomain),
                     QString(p.sex),
                     p.birth,
                     hired,
                     left ? QVariant(leftOn) : QVariant(),
                     birthState.key,
                     c.municipality,
                     level,
                     document,
                     g.percent(70) ? u"S"_s : u"N"_s,
                     left ? u"B"_s : u"A"_s,
                     left ? u"N"_s : u"S"_s});
        // Uses the drawn position's own centre, so a worker's centre always matches its position's
        // centre.
        keys.add({c.number, code, position.centre, position.code});
    }
}

// Payroll positions related to the national occupations catalogue, so the relation screen and the
// positions catalogue have something to show. The demo holds no courses, hence no required ones.
void addOccupationRelations(DbSession &session)
{
    const QList<std::tuple<int, QString, QString>> occupations{
        {1, u"PR02"_s, u"05.2"_s},  {1, u"PR03"_s, u"05.2"_s},  {1, u"PR05"_s, u"05.7"_s},  {1, u"MT01"_s, u"04.2"_s},
        {1, u"AL02"_s, u"06.5"_s},  {1, u"RH02"_s, u"08.2"_s},  {12, u"0101"_s, u"08.2"_s}, {12, u"0102"_s, u"07.1"_s},
        {12, u"0201"_s, u"05.3"_s}, {12, u"0202"_s, u"05.3"_s}, {12, u"0301"_s, u"05.3"_s}, {12, u"0401"_s, u"04.1"_s},
    };
    // INSERT ... SELECT looks idcatalogo up by key. A key absent from capa_catalogoocupacion2016
    // selects no row, so nothing is inserted for it.
    for (const auto &[number, position, occupation] : occupations)
        session.exec(u"INSERT INTO capa_relacionpuestos (empresa, idcatalogo, ocupacion) "
                     u"SELECT ?, idcatalogo, ? FROM capa_catalogoocupacion2016 WHERE clave = ?"_s,
                     {number, position, occupation});
}

} // namespace

// A value above zero replaces only the first company's head count; zero or a negative value keeps
// the listed count.
void seedDemo(DbSession &session, int firstCompanyWorkers)
{
    Generator g(20260115);
    QHash<QString, int> curpStems;
    QStringList numbers;
    QList<Company> list = companies();
    if (firstCompanyWorkers > 0)
        list.first().workers = firstCompanyWorkers;
    for (const Company &c : list) {
        addCompany(session, c);
        addWorkers(session, c, g, curpStems);
        numbers << QString::number(c.number);
    }
    // Marks the first listed company, number 1, as the base company.
    session.exec(u"INSERT INTO capa_empresaBase (empresa) VALUES (?)"_s, {list.first().number});
    addOccupationRelations(session);

    // Users expire at midnight one year after the seeding day; this is the only value that differs
    // between runs.
    const QDateTime expires(QDate::currentDate().addYears(1), QTime(0, 0));
    addUser(session, u"admin"_s, u"Administrador del sistema"_s, u"Admin2026"_s, expires);
    addUser(session, u"consulta"_s, u"Consulta e impresión de reportes"_s, u"Consulta2026"_s, expires);
    // With the three demo companies this gives (1,2,12), the company list every profile below
    // receives.
    const QString all = QLatin1Char('(') + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
    // The administrator profile gets every option from allOptions(); the query profile gets only
    // the five listed codes.
    addProfile(session, u"Administrador"_s, u"CA"_s, all, allOptions(), {u"admin"_s});
    addProfile(session, u"Consulta"_s, u"CA"_s, all, {u"R1"_s, u"C4"_s, u"G4"_s, u"I2"_s, u"J2"_s}, {u"consulta"_s});
    // A profile of the HR system: its letters coincide with ours but must grant nothing here.
    addProfile(session, u"Nómina"_s, u"RH"_s, all, {u"A1"_s, u"C1"_s, u"C2"_s, u"G1"_s, u"H1"_s}, {u"consulta"_s});
}

} // namespace capa::database::seeds
