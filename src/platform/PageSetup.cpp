/*
 * Forwards page set-up calls to a component created on first use, by the installed factory or else
 * as the do-nothing base class.
 */
#include "platform/PageSetup.h"

namespace {

PageSetupComponent::Factory& installedFactory()
{
    static PageSetupComponent::Factory factory;
    return factory;
}

} // namespace

PageSetupComponent::~PageSetupComponent() = default;

void PageSetupComponent::setWidePage() {}
void PageSetupComponent::preparePage() {}
void PageSetupComponent::setNarrowPage() {}

std::unique_ptr<PageSetupComponent> PageSetupComponent::create()
{
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<PageSetupComponent>();
}

// Acts on components created afterwards; a `PageSetup` that already holds one keeps it.
void PageSetupComponent::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

PageSetup::PageSetup() = default;
PageSetup::~PageSetup() = default;

void PageSetup::call(void (PageSetupComponent::*operation)())
{
    try {
        if (!m_component)
            m_component = PageSetupComponent::create();
        // A factory may return null: the operation is then skipped, and the next call asks the
        // factory again.
        if (m_component)
            (m_component.get()->*operation)();
    } catch (...) {
        // The caller goes on with the printer as it is.
    }
}

void PageSetup::setWidePage()
{
    call(&PageSetupComponent::setWidePage);
}

void PageSetup::preparePage()
{
    call(&PageSetupComponent::preparePage);
}

void PageSetup::setNarrowPage()
{
    call(&PageSetupComponent::setNarrowPage);
}
