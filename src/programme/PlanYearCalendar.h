#pragma once

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QWidget>

class QCalendarWidget;

namespace capa {

// Twelve month calendars of one year (weeks from Monday, Spanish month and day names). Marked days are
// drawn in red with their notes as the tooltip; today is drawn framed in blue. Clicking a day of a
// month reports it.
class PlanYearCalendar : public QWidget {
    Q_OBJECT
public:
    explicit PlanYearCalendar(QWidget *parent = nullptr);

    int year() const { return m_year; }
    // Shows `year` with no marks.
    void setYear(int year);
    void setToday(const QDate &today);
    // Adds a mark on `day` with `note`; a day marked more than once keeps every note.
    void addMark(const QDate &day, const QString &note);
    const QMap<QDate, QStringList> &marks() const { return m_marks; }
    // The calendar of month 1..12.
    QCalendarWidget *month(int month) const { return m_months.value(month - 1); }

    static QColor markColor(); // colour value 255: red
    static QColor todayColor();

signals:
    void dayClicked(const QDate &day);

private:
    void paintDay(const QDate &day);

    int m_year = 0;
    QDate m_today;
    QList<QCalendarWidget *> m_months;
    QMap<QDate, QStringList> m_marks;
};

} // namespace capa
