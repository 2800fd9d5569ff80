/*
 * Checks that a stored login is accepted only when name and password both match exactly, capitals
 * and blanks included, that empty credentials are neither stored nor accepted, and that the
 * password itself is not kept.
 */
#include "core/ClientRegistry.h"
#include "TestEnvironment.h"
#include "crypto/ToolLogin.h"

#include <gtest/gtest.h>

TEST(ToolLogin, ExactNameAndPasswordOnlyAndNoPasswordStored)
{
    TestEnvironment env;
    EXPECT_FALSE(ToolLogin::check("admin", "")) << "nothing provisioned";
    EXPECT_FALSE(ToolLogin::check("", ""));

    ASSERT_TRUE(ToolLogin::store("Teknisi", "Rahasia-2026", 1000));
    EXPECT_TRUE(ToolLogin::check("Teknisi", "Rahasia-2026"));
    for (const auto& [name, password] : {std::pair{"teknisi", "Rahasia-2026"}, std::pair{"Teknisi", "rahasia-2026"},
                                         std::pair{"Teknisi ", "Rahasia-2026"}, std::pair{"Teknisi", ""}})
        EXPECT_FALSE(ToolLogin::check(name, password)) << name << " / " << password;

    const QString stored = readClientValue("koneksi", "LoginPasswordHash");
    // The 1000 passed to store comes back in the prefix of the stored text.
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$1000$"));
    EXPECT_FALSE(stored.contains("Rahasia"));
    EXPECT_FALSE(ToolLogin::store("", "x"));
    EXPECT_FALSE(ToolLogin::store("x", ""));
}
