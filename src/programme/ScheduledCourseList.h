#pragma once

#include <QString>
#include <QWidget>

class QComboBox;

namespace capa {

class MDLOPERACION;
class TArrayBrowse;

// The company's scheduled courses filtered by month and year ("TODOS" for either), as the scheduling
// and rescheduling screens list them: the month and year combos above the list (`cmbMes`,
// `cmbYearProg`, `arrayProgramacion`). The rescheduled flag is shown and the rescheduling id hidden
// unless `showRescheduleId`, which swaps them.
class ScheduledCourseList : public QWidget {
    Q_OBJECT
public:
    explicit ScheduledCourseList(bool showRescheduleId, QWidget *parent = nullptr);

    // Month "TODOS", year the current one, without reloading.
    void resetFilters();
    // Fills the list for the combos' month and year; selecting its first row is not a user's choice,
    // so `loading()` is true meanwhile.
    void load(const MDLOPERACION *operations);
    bool loading() const { return m_loading; }
    // The month ("0" for all) and year ("0" for all) as capaProgramaciones takes them.
    QString monthArgument() const;
    QString yearArgument() const;

    TArrayBrowse *browse() const { return arrayProgramacion; }
    // The selected row's scheduled course and rescheduling id; empty and 0 without a selection.
    QString selectedId() const;
    qlonglong selectedRescheduleId() const;

    // Column of the rescheduling id.
    static constexpr int rescheduleIdColumn = 16;

signals:
    void filterChanged();

private:
    QComboBox *cmbMes, *cmbYearProg;
    TArrayBrowse *arrayProgramacion;
    bool m_loading = false;
};

} // namespace capa
