#pragma once

// Finding the designer windows' controls and menu entries by their object
// names, as a user finds them by their captions.

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace lcf::testing {

inline QAction* menuEntry(QMenu& menu, const QString& name)
{
    for (QAction* a : menu.actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

template <class T>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace lcf::testing
