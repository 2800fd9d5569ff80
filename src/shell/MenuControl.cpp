/*
 * Keeps menu items in a flat list and links them to their parents by key. An item's place in that
 * list, counted from 1, is the index reported by ItemClick and taken by popup. Sub-menus are made
 * when a first child arrives, so an item without children has none.
 */
#include "shell/MenuControl.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

MenuControl::MenuControl(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
{
}

MenuControl::~MenuControl()
{
    // The sub-menus are created without a parent, so Qt's object tree does not delete them; the
    // actions belong to this object and go with it.
    for (Item& item : m_items)
        delete item.menu;
}

const MenuControl::Item* MenuControl::find(const QString& key) const
{
    // Separators may have an empty key, so an empty key must match nothing.
    if (key.isEmpty())
        return nullptr;
    for (const Item& item : m_items)
        if (item.key == key)
            return &item;
    return nullptr;
}

QMenu* MenuControl::ensureMenu(Item& item)
{
    if (!item.menu) {
        item.menu = new QMenu;
        // A sub-menu made after setFont still gets the current font; setFont itself reaches those
        // already made.
        item.menu->setFont(m_font);
        if (item.action)
            item.action->setMenu(item.menu);
    }
    return item.menu;
}

void MenuControl::addItem(const QString& parentKey, const QString& key, int kind, const QString& caption,
                          const QIcon& icon, bool checked, bool enabled, bool visible)
{
    Item item;
    item.parentKey = parentKey;
    item.key = key;
    item.kind = kind;
    item.action = new QAction(icon, caption, this);
    item.action->setSeparator(kind == Separator);
    item.action->setCheckable(kind == Option);
    item.action->setChecked(checked);
    item.action->setEnabled(enabled);
    item.action->setVisible(visible);
    // Taken before the append, so the third item gets 2 + 1 = 3. The click handler captures this
    // number, so removing or reordering items would make it wrong.
    const int index = static_cast<int>(m_items.size()) + 1;
    connect(item.action, &QAction::triggered, this, [this, index] { emit ItemClick(index); });
    m_items.append(item);
    // The parent must have been added before its children. With an empty or unknown parent key the
    // action joins no menu here.
    for (Item& parent : m_items) {
        if (!parentKey.isEmpty() && parent.key == parentKey) {
            QMenu* menu = ensureMenu(parent);
            menu->addAction(m_items.last().action);
            break;
        }
    }
}

QString MenuControl::keyOf(int index) const
{
    return index >= 1 && index <= m_items.size() ? m_items.at(index - 1).key : QString();
}

int MenuControl::indexOf(const QString& key) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (!key.isEmpty() && m_items.at(i).key == key)
            return i + 1;
    return 0;
}

QString MenuControl::captionOf(const QString& key) const
{
    const Item* item = find(key);
    return item ? item->action->text() : QString();
}

bool MenuControl::isEnabled(const QString& key) const
{
    const Item* item = find(key);
    return item && item->action->isEnabled();
}

bool MenuControl::isChecked(const QString& key) const
{
    const Item* item = find(key);
    return item && item->action->isChecked();
}

void MenuControl::setEnabled(const QString& key, bool enabled)
{
    if (const Item* item = find(key))
        item->action->setEnabled(enabled);
}

void MenuControl::setChecked(const QString& key, bool checked)
{
    if (const Item* item = find(key))
        item->action->setChecked(checked);
}

QStringList MenuControl::childKeys(const QString& parentKey) const
{
    QStringList keys;
    // An empty parentKey yields the top-level items.
    for (const Item& item : m_items)
        if (item.parentKey == parentKey)
            keys << item.key;
    return keys;
}

void MenuControl::setFont(const QFont& font)
{
    m_font = font;
    for (Item& item : m_items)
        if (item.menu)
            item.menu->setFont(font);
}

void MenuControl::popup(int index, const QPoint& position)
{
    if (index < 1 || index > m_items.size())
        return;
    // The position is relative to the owner and is turned into screen coordinates; without an
    // owner it is taken as a screen position.
    if (QMenu* menu = m_items[index - 1].menu)
        menu->popup(m_owner ? m_owner->mapToGlobal(position) : position);
}

QMenu* MenuControl::subMenu(const QString& key) const
{
    const Item* item = find(key);
    return item ? item->menu : nullptr;
}
