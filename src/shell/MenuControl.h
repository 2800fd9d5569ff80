#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// A drop-down menu with keyed items, captions, icons, check marks and option items, which can pop
// up the sub-menu of any item at a position and reports a click with the clicked item's index
// (counted from 1 in the order the items were added).
class MenuControl : public QObject
{
    Q_OBJECT
public:
    enum Kind { Command = 0, IconCommand = 1, Option = 2, Separator = 3 };

    explicit MenuControl(QWidget* owner);
    ~MenuControl() override;

    void addItem(const QString& parentKey, const QString& key, int kind, const QString& caption,
                 const QIcon& icon = QIcon(), bool checked = false, bool enabled = true, bool visible = true);

    int count() const { return static_cast<int>(m_items.size()); }
    QString keyOf(int index) const;        // "" for an index out of range
    int indexOf(const QString& key) const; // 0 when no item has the key
    QString captionOf(const QString& key) const;
    bool isEnabled(const QString& key) const;
    bool isChecked(const QString& key) const;
    void setEnabled(const QString& key, bool enabled);
    void setChecked(const QString& key, bool checked);
    // Keys of the items directly under parentKey, in order (separators as "").
    QStringList childKeys(const QString& parentKey) const;

    void setFont(const QFont& font);
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Pops up the sub-menu of the item at index at a position of the owner window (non-blocking).
    void popup(int index, const QPoint& position);
    // The sub-menu of an item (for a window menu bar and for tests); nullptr when it has none.
    QMenu* subMenu(const QString& key) const;

signals:
    void ItemClick(int index);

private:
    struct Item {
        QString parentKey;
        QString key;
        int kind = Command;
        QAction* action = nullptr;
        QMenu* menu = nullptr;
    };
    const Item* find(const QString& key) const;
    QMenu* ensureMenu(Item& item);

    QWidget* m_owner;
    QList<Item> m_items;
    QFont m_font;
    bool m_visible = true;
};
