#include "data/ProcedureRegistry.h"

#include "data/DbError.h"

namespace capa {

qlonglong ProcedureArgs::integer(int i) const
{
    if (isNull(i))
        return 0;
    bool ok = false;
    const QVariant &v = m_values.at(i);
    if (v.typeId() == QMetaType::Double)
        return static_cast<qlonglong>(v.toDouble());
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return static_cast<qlonglong>(d);
        throw DbError(QStringLiteral("Error converting data type varchar to int: '%1' (procedure %2, parameter @%3).")
                          .arg(v.toString(), m_procedure, m_names.value(i)),
                      QStringLiteral("8114"));
    }
    return n;
}

double ProcedureArgs::number(int i) const
{
    if (isNull(i))
        return 0;
    bool ok = false;
    const double d = m_values.at(i).toString().trimmed().toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Error converting data type varchar to numeric: '%1' (procedure %2, parameter @%3).")
                          .arg(m_values.at(i).toString(), m_procedure, m_names.value(i)),
                      QStringLiteral("8114"));
    return d;
}

QString ProcedureArgs::text(int i) const
{
    return isNull(i) ? QString() : m_values.at(i).toString();
}

QDate ProcedureArgs::date(int i) const
{
    if (isNull(i))
        return {};
    const QVariant &v = m_values.at(i);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return {};
    for (const QString f : {QStringLiteral("yyyyMMdd"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")}) {
        const QDate d = QDate::fromString(t.left(f.size()), f);
        if (d.isValid())
            return d;
    }
    throw DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: '%1' (procedure %2, parameter @%3).")
                      .arg(t, m_procedure, m_names.value(i)),
                  QStringLiteral("241"));
}

void ProcedureRegistry::add(Procedure procedure)
{
    const QString key = procedure.name.toLower();
    m_procedures.insert(key, std::move(procedure));
}

const Procedure *ProcedureRegistry::find(const QString &name) const
{
    auto it = m_procedures.constFind(name.trimmed().toLower());
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QStringList ProcedureRegistry::names() const
{
    QStringList list;
    for (const Procedure &p : m_procedures)
        list << p.name;
    list.sort(Qt::CaseInsensitive);
    return list;
}

ProcedureArgs ProcedureRegistry::bind(const Procedure &procedure, const Call &call)
{
    QStringList names;
    QList<bool> optional;
    for (QString p : procedure.parameters) {
        const bool opt = p.endsWith(QLatin1Char('?'));
        if (opt)
            p.chop(1);
        names << p;
        optional << opt;
    }
    QVariantList values(names.size());
    QList<bool> given(names.size(), false);
    int next = 0;
    bool namedSeen = false;
    for (const Argument &a : call.arguments) {
        int slot = -1;
        if (a.name.isEmpty()) {
            if (namedSeen)
                throw DbError(QStringLiteral("Must pass parameter number %1 and subsequent parameters as '@name = value'. "
                                             "After the form '@name = value' has been used, all subsequent parameters must be passed in the form '@name = value'.")
                                  .arg(next + 1),
                              QStringLiteral("119"));
            slot = next++;
            if (slot >= names.size())
                throw DbError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure.name),
                              QStringLiteral("8144"));
        } else {
            namedSeen = true;
            for (int i = 0; i < names.size(); ++i) {
                if (names.at(i).compare(a.name, Qt::CaseInsensitive) == 0)
                    slot = i;
            }
            if (slot < 0)
                throw DbError(QStringLiteral("@%1 is not a parameter for procedure %2.").arg(a.name, procedure.name),
                              QStringLiteral("8145"));
        }
        values[slot] = a.value;
        given[slot] = true;
    }
    for (int i = 0; i < names.size(); ++i) {
        if (!given.at(i) && !optional.at(i))
            throw DbError(QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                              .arg(procedure.name, names.at(i)),
                          QStringLiteral("201"));
    }
    return ProcedureArgs(procedure.name, names, values);
}

} // namespace capa
