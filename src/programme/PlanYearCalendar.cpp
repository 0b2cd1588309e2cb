/*
 * Shows a whole year as twelve month calendars, three rows of four, and paints onto them a map
 * from day to notes. setYear resets each month's range and page and empties the map. addMark and
 * setToday change single days through paintDay, which rebuilds that day's format from scratch out
 * of the map and the stored today. A click on a month calendar is passed on as dayClicked only
 * when the day belongs to that month and to the shown year.
 */
#include "programme/PlanYearCalendar.h"

#include "framework/TArrayBrowse.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList monthNames{u"Ene"_s, u"Feb"_s, u"Mar"_s, u"Abr"_s, u"May"_s, u"Jun"_s,
                             u"Jul"_s, u"Ago"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dic"_s};
const QStringList dayNames{u"Lu"_s, u"Ma"_s, u"Mi"_s, u"Ju"_s, u"Vi"_s, u"Sa"_s, u"Do"_s};

// One month of the plan: only its own days are drawn (the neighbouring months' days are left blank), each
// in its date format, so that no selection colour hides a mark.
class MonthCalendar : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;

protected:
    // Bold is drawn when the format's weight is Bold or heavier. Without a foreground brush the
    // palette's text colour is used, so an unformatted day looks like plain text.
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override
    {
        // save and restore keep this cell's font and pen from carrying over to the next cell
        // painted.
        painter->save();
        painter->fillRect(rect, palette().color(QPalette::Base));
        if (date.month() == monthShown() && date.year() == yearShown()) {
            const QTextCharFormat format = dateTextFormat(date);
            // The format's background is inset by one pixel on each side, leaving a one-pixel
            // border of the base colour around the day.
            if (format.background().style() != Qt::NoBrush)
                painter->fillRect(rect.adjusted(1, 1, -1, -1), format.background());
            QFont font = this->font();
            font.setBold(format.fontWeight() >= QFont::Bold);
            font.setUnderline(format.fontUnderline());
            painter->setFont(font);
            painter->setPen(format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                                       : palette().color(QPalette::Text));
            painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        }
        painter->restore();
    }
};

} // namespace

QColor PlanYearCalendar::markColor()
{
    return colorFromBgr(255);
}

QColor PlanYearCalendar::todayColor()
{
    return QColor(0, 90, 200);
}

PlanYearCalendar::PlanYearCalendar(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    // Month m goes to row (m-1)/4 and column (m-1)%4: May (m=5) lands at row 1, column 0, and
    // December at row 2, column 3.
    for (int m = 1; m <= 12; ++m) {
        auto *box = new QWidget(this);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        auto *title = new QLabel(monthNames.at(m - 1), box);
        title->setObjectName(u"lblMes%1"_s.arg(m));
        title->setAlignment(Qt::AlignCenter);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        layout->addWidget(title);
        // The day names are the program's own: the calendar's locale would write "lun.", "mar."…
        auto *days = new QHBoxLayout;
        days->setSpacing(0);
        for (const QString &name : dayNames) {
            auto *label = new QLabel(name, box);
            label->setAlignment(Qt::AlignCenter);
            days->addWidget(label, 1);
        }
        layout->addLayout(days);
        auto *calendar = new MonthCalendar(box);
        calendar->setObjectName(u"mesCalendario%1"_s.arg(m));
        // The Monday start and the hidden headers make the calendar's columns line up under the
        // dayNames labels above, which run from Lu to Do.
        calendar->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setNavigationBarVisible(false);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setGridVisible(true);
        calendar->setMinimumSize(190, 130);
        layout->addWidget(calendar, 1);
        connect(calendar, &QCalendarWidget::clicked, this, [this, m](const QDate &day) {
            // The greyed days of the neighbouring months belong to their own calendars.
            if (day.month() == m && day.year() == m_year)
                emit dayClicked(day);
        });
        // m_months is indexed 0..11, so month(m) finds this calendar at index m - 1.
        m_months << calendar;
        grid->addWidget(box, (m - 1) / 4, (m - 1) % 4);
    }
    // m_year is still 0 here, so setToday paints nothing; setYear then paints today if it falls in
    // the year shown.
    setToday(QDate::currentDate());
    setYear(QDate::currentDate().year());
}

void PlanYearCalendar::setYear(int year)
{
    m_year = year;
    m_marks.clear();
    for (int m = 1; m <= 12; ++m) {
        QCalendarWidget *calendar = month(m);
        calendar->setDateTextFormat(QDate(), QTextCharFormat()); // forgets every mark
        const QDate first(year, m, 1);
        // The range limits each calendar to its own month. For February of a leap year, first is
        // the 1st and first.addMonths(1).addDays(-1) is the 29th.
        calendar->setDateRange(first, first.addMonths(1).addDays(-1));
        calendar->setCurrentPage(year, m);
    }
    // Today's format was wiped along with the marks above, so it is painted again when it belongs
    // to the new year.
    if (m_today.year() == m_year)
        paintDay(m_today);
}

void PlanYearCalendar::setToday(const QDate &today)
{
    // Once m_today has moved, the previous day is repainted from its marks alone, which removes
    // its today styling. An invalid previous day, as on the first call, is skipped.
    const QDate previous = m_today;
    m_today = today;
    if (previous.isValid() && previous.year() == m_year)
        paintDay(previous);
    if (m_today.year() == m_year)
        paintDay(m_today);
}

void PlanYearCalendar::addMark(const QDate &day, const QString &note)
{
    // Days outside the shown year are dropped rather than stored. A second note for the same day
    // is appended, even if it repeats an earlier one.
    if (!day.isValid() || day.year() != m_year)
        return;
    m_marks[day] << note;
    paintDay(day);
}

void PlanYearCalendar::paintDay(const QDate &day)
{
    // QList::value yields null for an index out of range, so a day whose month is not 1..12, such
    // as an invalid date, is ignored.
    QCalendarWidget *calendar = month(day.month());
    if (!calendar)
        return;
    // The format starts empty, so a day with neither marks nor today is reset to the default look.
    QTextCharFormat format;
    const QStringList notes = m_marks.value(day);
    if (!notes.isEmpty()) {
        format.setBackground(markColor());
        format.setForeground(Qt::white);
        format.setFontWeight(QFont::Bold);
        format.setToolTip(notes.join(u'\n'));
    }
    // Today adds underline and bold. A marked today keeps the mark's colours; an unmarked today
    // takes todayColor with white text.
    if (day == m_today) {
        format.setFontUnderline(true);
        format.setFontWeight(QFont::Bold);
        if (notes.isEmpty()) {
            format.setBackground(todayColor());
            format.setForeground(Qt::white);
        }
    }
    calendar->setDateTextFormat(day, format);
}

} // namespace capa
