// Driving the lists of the entry dialogues as a user does, and club records
// as QCOMPARE shows them.
#pragma once

#include "core/league_store.h"
#include "entry/choice_list.h"
#include "league_builder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

// Opens the list from the keyboard (F4), highlights `row` and chooses it with Enter.
inline void choose(ChoiceList* list, int row) {
    QTest::keyClick(list, Qt::Key_F4);
    QVERIFY2(list->view()->isVisible(), qPrintable(list->objectName()));
    list->view()->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QVERIFY(!list->view()->isVisible());
}

// Opens the list with a click on it and clicks the entry.
inline void chooseByMouse(ChoiceList* list, int row) {
    QTest::mouseClick(list, Qt::LeftButton);
    QVERIFY(list->view()->isVisible());
    // The open list ignores a button release that comes right after opening.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* view = list->view();
    const QModelIndex index = list->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint at(view->viewport()->width() / 2, view->visualRect(index).center().y());
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(!list->view()->isVisible());
}

// Shown by QCOMPARE when two records differ.
inline char* toString(const ClubRecord& c) {
    const std::string text = "\"" + c.Name + "\" won " + std::to_string(c.Won) + " drawn " +
                             std::to_string(c.Drawn) + " lost " + std::to_string(c.Lost) +
                             " goals " + std::to_string(c.GoalsFor) + ":" +
                             std::to_string(c.GoalsAgainst) + " points " +
                             std::to_string(c.PlusPoints) + ":" + std::to_string(c.MinusPoints);
    return qstrdup(text.c_str());
}
