/*
 * Installs the recording page, the line port and a page setup factory on top of the base
 * environment, and takes them out again before the base destructor runs.
 */
#include "ReceiptTestEnvironment.h"

namespace {

class RecordingPageSetupComponent : public PageSetupComponent
{
public:
    // Keeps a reference to the fixture's list, so a component must not be used after the fixture
    // is gone.
    explicit RecordingPageSetupComponent(QStringList& calls) : m_calls(calls) {}
    void setWidePage() override { m_calls.append(QStringLiteral("setWidePage")); }
    void preparePage() override { m_calls.append(QStringLiteral("preparePage")); }
    void setNarrowPage() override { m_calls.append(QStringLiteral("setNarrowPage")); }

private:
    QStringList& m_calls;
};

} // namespace

ReceiptTestEnvironment::ReceiptTestEnvironment()
{
    PageSurface::setInstance(&page);
    LinePort::setInstance(&port);
    LinePort::setDevicePath(QStringLiteral("LPT1"), filePath(QStringLiteral("LPT1.prn")));
    PageSetupComponent::setFactory([this] {
        ++pageSetupCreations;
        return std::make_unique<RecordingPageSetupComponent>(pageSetupCalls);
    });
}

ReceiptTestEnvironment::~ReceiptTestEnvironment()
{
    // The factory captures this fixture, so it has to be cleared before the counter and call list
    // it uses are destroyed.
    PageSetupComponent::setFactory({});
    LinePort::resetDevicePaths();
    port.close();
    LinePort::setInstance(nullptr);
    PageSurface::setInstance(nullptr);
}

QByteArray ReceiptTestEnvironment::lptBytes() const
{
    return readFile(QStringLiteral("LPT1.prn"));
}
