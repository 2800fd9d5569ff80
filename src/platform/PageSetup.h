#pragma once

#include <functional>
#include <memory>

// The page set-up component that page receipts and banded reports call before they draw:
// `setWidePage` before the widest report, `preparePage` then `setNarrowPage` before the prepaid
// and two-copy pages, `setNarrowPage` before every other receipt page and the narrower reports.
// The receipts print correctly without it; here its operations do nothing to the printer. They
// exist so that the order of the calls holds and can be observed: a test installs a factory of
// its own component with `setFactory`.
class PageSetupComponent
{
public:
    using Factory = std::function<std::unique_ptr<PageSetupComponent>()>;

    virtual ~PageSetupComponent();

    virtual void setWidePage();
    virtual void preparePage();
    virtual void setNarrowPage();

    // A new component (may throw when the component cannot be created).
    static std::unique_ptr<PageSetupComponent> create();
    // Installs a factory for tests; an empty one goes back to the default no-op component.
    static void setFactory(Factory factory);
};

// One window's or report's reference to the component: empty at first, created by the first call
// and reused for the life of its holder. Every call runs with its failures ignored: a component
// that cannot be created or an operation that fails changes nothing for the caller (a failed
// creation is tried again by the next call).
class PageSetup
{
public:
    PageSetup();
    ~PageSetup();
    PageSetup(const PageSetup&) = delete;
    PageSetup& operator=(const PageSetup&) = delete;

    void setWidePage();
    void preparePage();
    void setNarrowPage();

    bool created() const { return m_component != nullptr; }

private:
    void call(void (PageSetupComponent::*operation)());
    std::unique_ptr<PageSetupComponent> m_component;
};
