/*
 * Keeps a batch run's state from begin() to end() and walks a copied work list one customer at a
 * time. copyWorkList() fills two parallel lists, walk() moves the shared 1-based position over
 * them, and customerId() and listedTotal() read at that position.
 */
#include "windows/BatchRun.h"

#include "gateway/GatewayMessageLines.h"
#include "core/KavraError.h"
#include "windows/frmResponseInquiry.h"

namespace {

[[noreturn]] void subscriptOutOfRange()
{
    throw KavraError(9, QStringLiteral("Subscript out of range"), QStringLiteral("BatchRun"));
}

} // namespace

BatchRun::BatchRun(Hooks hooks, QString& pin)
    : m_hooks(std::move(hooks))
    , m_pin(pin)
{
}

BatchRun::~BatchRun()
{
    // A run destroyed before end() still gives back its count in the shared inquiry window's runs.
    if (m_running)
        frmResponseInquiry::endRunShowings();
}

bool BatchRun::begin()
{
    if (m_running || (m_hooks.otherRunOpen && m_hooks.otherRunOpen()))
        return false;
    m_running = true;
    m_windowClosed = false;
    frmResponseInquiry::beginRunShowings();
    if (m_hooks.setInputsEnabled)
        m_hooks.setInputsEnabled(false);
    return true;
}

void BatchRun::end()
{
    if (m_running)
        frmResponseInquiry::endRunShowings();
    m_running = false;
    forgetPin();
    // A window closed during the run is gone for the operator: its controls are left alone.
    if (!m_windowClosed && m_hooks.setInputsEnabled)
        m_hooks.setInputsEnabled(true);
}

bool BatchRun::stopped() const
{
    return m_windowClosed || (m_hooks.stopRequested && m_hooks.stopRequested());
}

bool BatchRun::copyWorkList(const QList<QStringList>& rows)
{
    // 1000 rows pass; 1001 throw before the earlier copy is touched.
    if (rows.size() > MaxWorkList)
        subscriptOutOfRange();
    m_customerIds.clear();
    m_totals.clear();
    for (const QStringList& row : rows) {
        m_customerIds << row.value(0);
        m_totals << row.value(1);
    }
    m_position = 0;
    return !m_customerIds.isEmpty();
}

bool BatchRun::walk(const std::function<void()>& oneCustomer)
{
    m_walkEnded = false;
    // After a full walk the position is count() + 1, past both lists; after a stop or endWalk() it
    // stays on the last customer handled.
    for (m_position = 1; m_position <= count(); ++m_position) {
        oneCustomer();
        // Asked before the endWalk() flag: a step that causes both ends with false.
        if (stopped())
            return false;
        if (m_walkEnded)
            break;
    }
    return true;
}

void BatchRun::forgetPin()
{
    m_pin.fill(QLatin1Char('0'));
    m_pin.clear();
}

QString BatchRun::quotesToGrave(const QString& text)
{
    if (text.size() > 1000)
        subscriptOutOfRange();
    return GatewayMessageLines::withGraveAccents(text, u"'\"");
}
