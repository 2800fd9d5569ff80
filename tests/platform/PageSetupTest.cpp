/*
 * Checks how a PageSetup holder creates its component through the installed factory, reuses it,
 * and keeps its failures from the caller. The fixture's factory and the components it makes write
 * to one shared Observed record, which the tests arm beforehand and read afterwards. The last test
 * runs outside the fixture, so the same calls go to the default.
 */
#include "platform/PageSetup.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Observed
{
    int created = 0;
    int failCreations = 0;
    bool failOperations = false;
    QStringList calls;
};

class ObservedComponent : public PageSetupComponent
{
public:
    explicit ObservedComponent(Observed& observed) : m_observed(observed) {}
    void setWidePage() override { note("setWidePage"); }
    void preparePage() override { note("preparePage"); }
    void setNarrowPage() override { note("setNarrowPage"); }

private:
    void note(const QString& call)
    {
        // Recorded before the throw, so a failing operation still shows in calls; the failure test
        // relies on this to prove that the component was reached.
        m_observed.calls.append(call);
        if (m_observed.failOperations)
            throw std::runtime_error("component failed");
    }
    Observed& m_observed;
};

class PageSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PageSetupComponent::setFactory([this]() -> std::unique_ptr<PageSetupComponent> {
            if (observed.failCreations > 0) {
                // Counts down, so failCreations = 1 makes the first creation throw and lets the
                // second succeed; created counts successes only.
                --observed.failCreations;
                throw std::runtime_error("class not registered");
            }
            ++observed.created;
            return std::make_unique<ObservedComponent>(observed);
        });
    }
    // The lambda captures this fixture, so it is replaced before the fixture goes away and a later
    // test cannot call it.
    void TearDown() override { PageSetupComponent::setFactory({}); }
    Observed observed;
};

} // namespace

TEST_F(PageSetupTest, CreatedOnFirstUseAndReusedByItsHolder)
{
    PageSetup window;
    EXPECT_FALSE(window.created());
    window.preparePage();
    window.setNarrowPage();
    window.setWidePage();
    EXPECT_EQ(observed.created, 1);
    EXPECT_EQ(observed.calls, (QStringList{"preparePage", "setNarrowPage", "setWidePage"}));

    PageSetup otherWindow; // each holder has its own instance
    otherWindow.setNarrowPage();
    EXPECT_EQ(observed.created, 2);
}

TEST_F(PageSetupTest, FailuresAreIgnoredAndCreationIsTriedAgain)
{
    observed.failCreations = 1;
    observed.failOperations = true;
    PageSetup window;
    EXPECT_NO_THROW(window.setNarrowPage()); // creation fails: nothing happens
    EXPECT_FALSE(window.created());
    EXPECT_NO_THROW(window.setNarrowPage()); // created now; the operation fails quietly
    EXPECT_TRUE(window.created());
    EXPECT_EQ(observed.calls, QStringList{"setNarrowPage"});
}

TEST(PageSetupDefault, DoesNothingAndNeverFails)
{
    PageSetup window;
    EXPECT_NO_THROW(window.setWidePage());
    EXPECT_NO_THROW(window.preparePage());
    EXPECT_NO_THROW(window.setNarrowPage());
}
