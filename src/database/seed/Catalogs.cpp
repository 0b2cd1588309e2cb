/*
 * Fills the fixed catalogs and a default standard, adding only entries whose key is not stored
 * yet, so running it again inserts nothing new. For each catalog it reads the stored keys into a
 * set and gives the missing in-code entries to a BatchInsert. Each BatchInsert lives in its own
 * block, so its destructor writes the last rows before the next catalog is read. Existing rows are
 * never updated: a changed name in code does not reach a row that is already there. The states
 * list is reachable from outside this file; the other lists are local to it.
 */
#include "database/seed/Catalogs.h"

#include "data/DbSession.h"
#include "database/seed/BatchInsert.h"

#include <QSet>

namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

// A key with its display name, the shape shared by the thematic-area and occupation lists.
struct Entry {
    QString key;
    QString name;
};

const QList<Entry> &thematicAreas()
{
    // A function-local static is built once, on first call, and lives until the program ends, so
    // the returned reference stays valid.
    static const QList<Entry> list{
        {u"1000"_s, u"Producción general"_s},
        {u"2000"_s, u"Servicios"_s},
        {u"3000"_s, u"Administración, contabilidad y economía"_s},
        {u"4000"_s, u"Comercialización"_s},
        {u"5000"_s, u"Mantenimiento y reparación"_s},
        {u"6000"_s, u"Seguridad"_s},
        {u"7000"_s, u"Desarrollo personal y familiar"_s},
        {u"8000"_s, u"Uso de tecnologías de la información y comunicación"_s},
        {u"9000"_s, u"Participación social"_s},
    };
    return list;
}

// Areas ("01") followed by their sub-areas ("01.1").
const QList<Entry> &occupations()
{
    // The first two characters of every key name its area, which is how each entry gets its
    // clavearea value below.
    static const QList<Entry> list{
        {u"01"_s, u"Cultivo, crianza y aprovechamiento"_s},
        {u"01.1"_s, u"Agricultura y silvicultura"_s},
        {u"01.2"_s, u"Ganadería"_s},
        {u"01.3"_s, u"Pesca y acuacultura"_s},
        {u"02"_s, u"Extracción y suministro"_s},
        {u"02.1"_s, u"Exploración"_s},
        {u"02.2"_s, u"Extracción"_s},
        {u"02.3"_s, u"Refinación y beneficio"_s},
        {u"02.4"_s, u"Provisión de energía"_s},
        {u"02.5"_s, u"Provisión de agua"_s},
        {u"03"_s, u"Construcción"_s},
        {u"03.1"_s, u"Planeación y dirección de obras"_s},
        {u"03.2"_s, u"Edificación y urbanización"_s},
        {u"03.3"_s, u"Acabado de construcciones"_s},
        {u"03.4"_s, u"Instalación y mantenimiento"_s},
        {u"04"_s, u"Tecnología"_s},
        {u"04.1"_s, u"Mecánica"_s},
        {u"04.2"_s, u"Electricidad"_s},
        {u"04.3"_s, u"Electrónica"_s},
        {u"04.4"_s, u"Informática"_s},
        {u"04.5"_s, u"Telecomunicaciones"_s},
        {u"04.6"_s, u"Procesos industriales"_s},
        {u"05"_s, u"Procesamiento y fabricación"_s},
        {u"05.1"_s, u"Minerales no metálicos"_s},
        {u"05.2"_s, u"Metales"_s},
        {u"05.3"_s, u"Alimentos y bebidas"_s},
        {u"05.4"_s, u"Textiles y prendas de vestir"_s},
        {u"05.5"_s, u"Materia orgánica"_s},
        {u"05.6"_s, u"Productos químicos"_s},
        {u"05.7"_s, u"Productos metálicos y de hule y plástico"_s},
        {u"05.8"_s, u"Productos eléctricos y electrónicos"_s},
        {u"05.9"_s, u"Productos impresos"_s},
        {u"06"_s, u"Transporte"_s},
        {u"06.1"_s, u"Ferroviario"_s},
        {u"06.2"_s, u"Autotransporte"_s},
        {u"06.3"_s, u"Aéreo"_s},
        {u"06.4"_s, u"Marítimo y fluvial"_s},
        {u"06.5"_s, u"Servicios de apoyo"_s},
        {u"07"_s, u"Provisión de bienes y servicios"_s},
        {u"07.1"_s, u"Comercio"_s},
        {u"07.2"_s, u"Alimentación y hospedaje"_s},
        {u"07.3"_s, u"Turismo"_s},
        {u"07.4"_s, u"Deporte y esparcimiento"_s},
        {u"07.5"_s, u"Servicios personales"_s},
        {u"07.6"_s, u"Reparación de artículos de uso doméstico y personal"_s},
        {u"07.7"_s, u"Limpieza"_s},
        {u"07.8"_s, u"Servicio postal y mensajería"_s},
        {u"08"_s, u"Gestión y soporte administrativo"_s},
        {u"08.1"_s, u"Bolsa, banca y seguros"_s},
        {u"08.2"_s, u"Administración"_s},
        {u"08.3"_s, u"Servicios legales"_s},
        {u"09"_s, u"Salud y protección social"_s},
        {u"09.1"_s, u"Servicios médicos"_s},
        {u"09.2"_s, u"Inspección sanitaria y del medio ambiente"_s},
        {u"09.3"_s, u"Seguridad social"_s},
        {u"09.4"_s, u"Protección de bienes y personas"_s},
        {u"10"_s, u"Comunicación"_s},
        {u"10.1"_s, u"Publicación"_s},
        {u"10.2"_s, u"Radio, cine, televisión y teatro"_s},
        {u"10.3"_s, u"Interpretación artística"_s},
        {u"10.4"_s, u"Traducción e interpretación lingüística"_s},
        {u"10.5"_s, u"Publicidad, propaganda y relaciones públicas"_s},
        {u"11"_s, u"Desarrollo y extensión del conocimiento"_s},
        {u"11.1"_s, u"Investigación"_s},
        {u"11.2"_s, u"Enseñanza"_s},
        {u"11.3"_s, u"Difusión cultural"_s},
    };
    return list;
}

// Several small lists share one table and are told apart by list; a key is unique only within its
// list.
struct ListEntry {
    QString list;
    QString key;
    QString name;
};

const QList<ListEntry> &stpsLists()
{
    // There are 24 entries: 3 MODALIDAD, 5 OBJETIVO, 9 NIVELESTUDIOS, 4 DOCUMENTO and 3 AGENTE.
    static const QList<ListEntry> list{
        {u"MODALIDAD"_s, u"1"_s, u"Presencial"_s},
        {u"MODALIDAD"_s, u"2"_s, u"En línea"_s},
        {u"MODALIDAD"_s, u"3"_s, u"Mixta"_s},
        {u"OBJETIVO"_s, u"1"_s, u"Actualizar y perfeccionar conocimientos y habilidades"_s},
        {u"OBJETIVO"_s, u"2"_s, u"Proporcionar información de nuevas tecnologías"_s},
        {u"OBJETIVO"_s, u"3"_s, u"Preparar para ocupar vacantes o puestos de nueva creación"_s},
        {u"OBJETIVO"_s, u"4"_s, u"Prevenir riesgos de trabajo"_s},
        {u"OBJETIVO"_s, u"5"_s, u"Incrementar la productividad"_s},
        {u"NIVELESTUDIOS"_s, u"0"_s, u"Ninguno"_s},
        {u"NIVELESTUDIOS"_s, u"1"_s, u"Primaria"_s},
        {u"NIVELESTUDIOS"_s, u"2"_s, u"Secundaria"_s},
        {u"NIVELESTUDIOS"_s, u"3"_s, u"Bachillerato"_s},
        {u"NIVELESTUDIOS"_s, u"4"_s, u"Carrera técnica"_s},
        {u"NIVELESTUDIOS"_s, u"5"_s, u"Licenciatura"_s},
        {u"NIVELESTUDIOS"_s, u"6"_s, u"Especialidad"_s},
        {u"NIVELESTUDIOS"_s, u"7"_s, u"Maestría"_s},
        {u"NIVELESTUDIOS"_s, u"8"_s, u"Doctorado"_s},
        {u"DOCUMENTO"_s, u"1"_s, u"Título"_s},
        {u"DOCUMENTO"_s, u"2"_s, u"Certificado"_s},
        {u"DOCUMENTO"_s, u"3"_s, u"Diploma"_s},
        {u"DOCUMENTO"_s, u"4"_s, u"Otro"_s},
        {u"AGENTE"_s, u"1"_s, u"Interno"_s},
        {u"AGENTE"_s, u"2"_s, u"Externo"_s},
        {u"AGENTE"_s, u"3"_s, u"Otro"_s},
    };
    return list;
}

// Turns every result row into one string key, whatever the number of selected columns, so
// one-column and two-column catalogs are checked the same way.
QSet<QString> existingKeys(DbSession &session, const QString &sql)
{
    QSet<QString> keys;
    for (const auto &row : session.query(sql).rows) {
        QStringList parts;
        // Values are trimmed, so a stored key with trailing spaces still matches the in-code key.
        for (const QVariant &v : row)
            parts << v.toString().trimmed();
        // The join puts '|' between columns: a row (MODALIDAD, 1) becomes "MODALIDAD|1", and a
        // one-column row is just its value.
        keys.insert(parts.join(QLatin1Char('|')));
    }
    return keys;
}

} // namespace

// The same key is used both to look for the row and to insert it.
QString defaultStandard()
{
    return u"CFRM0250.01"_s;
}

const QList<State> &states()
{
    // Each entry holds a two-digit key, a name, and a two-letter code stored in clavecurp.
    static const QList<State> list{
        {u"01"_s, u"Aguascalientes"_s, u"AS"_s},
        {u"02"_s, u"Baja California"_s, u"BC"_s},
        {u"03"_s, u"Baja California Sur"_s, u"BS"_s},
        {u"04"_s, u"Campeche"_s, u"CC"_s},
        {u"05"_s, u"Coahuila de Zaragoza"_s, u"CL"_s},
        {u"06"_s, u"Colima"_s, u"CM"_s},
        {u"07"_s, u"Chiapas"_s, u"CS"_s},
        {u"08"_s, u"Chihuahua"_s, u"CH"_s},
        {u"09"_s, u"Ciudad de México"_s, u"DF"_s},
        {u"10"_s, u"Durango"_s, u"DG"_s},
        {u"11"_s, u"Guanajuato"_s, u"GT"_s},
        {u"12"_s, u"Guerrero"_s, u"GR"_s},
        {u"13"_s, u"Hidalgo"_s, u"HG"_s},
        {u"14"_s, u"Jalisco"_s, u"JC"_s},
        {u"15"_s, u"México"_s, u"MC"_s},
        {u"16"_s, u"Michoacán de Ocampo"_s, u"MN"_s},
        {u"17"_s, u"Morelos"_s, u"MS"_s},
        {u"18"_s, u"Nayarit"_s, u"NT"_s},
        {u"19"_s, u"Nuevo León"_s, u"NL"_s},
        {u"20"_s, u"Oaxaca"_s, u"OC"_s},
        {u"21"_s, u"Puebla"_s, u"PL"_s},
        {u"22"_s, u"Querétaro"_s, u"QT"_s},
        {u"23"_s, u"Quintana Roo"_s, u"QR"_s},
        {u"24"_s, u"San Luis Potosí"_s, u"SP"_s},
        {u"25"_s, u"Sinaloa"_s, u"SL"_s},
        {u"26"_s, u"Sonora"_s, u"SR"_s},
        {u"27"_s, u"Tabasco"_s, u"TC"_s},
        {u"28"_s, u"Tamaulipas"_s, u"TS"_s},
        {u"29"_s, u"Tlaxcala"_s, u"TL"_s},
        {u"30"_s, u"Veracruz de Ignacio de la Llave"_s, u"VZ"_s},
        {u"31"_s, u"Yucatán"_s, u"YN"_s},
        {u"32"_s, u"Zacatecas"_s, u"ZS"_s},
    };
    return list;
}

void ensureStpsCatalogs(DbSession &session)
{
    {
        // Stored keys are read once, before any insert, and the entries are then checked against
        // this set.
        const QSet<QString> have = existingKeys(session, u"SELECT iddenominacion FROM capa_areatematica"_s);
        // The default of 100 rows per statement means the nine areas go in a single INSERT when
        // all are missing.
        BatchInsert insert(session, u"capa_areatematica"_s, {u"iddenominacion"_s, u"nombre"_s});
        for (const Entry &e : thematicAreas()) {
            if (!have.contains(e.key))
                insert.add({e.key, e.name});
        }
    }
    {
        // The 66 occupation entries also fit in one statement if none are stored.
        const QSet<QString> have = existingKeys(session, u"SELECT clave FROM capa_catalogoocupacion2016"_s);
        BatchInsert insert(session, u"capa_catalogoocupacion2016"_s, {u"clave"_s, u"nombre"_s, u"clavearea"_s});
        // For "05.3", left(2) gives "05", and an area row such as "05" gets itself as its area.
        for (const Entry &e : occupations()) {
            if (!have.contains(e.key))
                insert.add({e.key, e.name, e.key.left(2)});
        }
    }
    {
        // The 32 state keys are compared against idestado.
        const QSet<QString> have = existingKeys(session, u"SELECT idestado FROM capa_catalogoestado"_s);
        BatchInsert insert(session, u"capa_catalogoestado"_s, {u"idestado"_s, u"nombre"_s, u"clavecurp"_s});
        for (const State &s : states()) {
            if (!have.contains(s.key))
                insert.add({s.key, s.name, s.curpCode});
        }
    }
    {
        // Two columns are selected here, so the stored keys take the form list|key.
        const QSet<QString> have = existingKeys(session, u"SELECT catalogo, clave FROM capa_catalogostps"_s);
        BatchInsert insert(session, u"capa_catalogostps"_s, {u"catalogo"_s, u"clave"_s, u"nombre"_s});
        for (const ListEntry &e : stpsLists()) {
            // The in-code key is built the same way existingKeys joins a row, with '|' between
            // list and key.
            if (!have.contains(e.list + QLatin1Char('|') + e.key))
                insert.add({e.list, e.key, e.name});
        }
    }
}

void ensureDefaultStandard(DbSession &session)
{
    // A count of matching rows rather than the row itself: only its being zero matters.
    const QVariant found =
        session.scalar(u"SELECT count(*) FROM capa_catalogonorma WHERE clave = ?"_s, {defaultStandard()}, 0);
    // QVariant::toLongLong gives 0 for an empty or non-numeric answer as well, so in that case the
    // insert is attempted too.
    if (found.toLongLong() == 0)
        session.exec(u"INSERT INTO capa_catalogonorma (clave, nombre) VALUES (?, ?)"_s,
                     {defaultStandard(), u"Estándar de competencia predeterminado"_s});
}

} // namespace capa::database::seeds
