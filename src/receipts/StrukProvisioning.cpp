/*
 * Supplies the provisioning plan for receipts: one option with its check, and two steps that write
 * settings. The check and the receipt step split the option's value at commas and look up the keys
 * in the same way, so what the check accepts the step can resolve. Existing choices are kept
 * unless force is set; a web address already present is kept in either case.
 */
#include "receipts/StrukProvisioning.h"

#include "receipts/PostpaidReceiptLayout.h"
#include "core/Settings.h"
#include "receipts/StrukMenu.h"

#include <optional>

namespace {

const QString ReceiptOption = QStringLiteral("receipt");

std::optional<StrukMenuItem> itemOfSettingKey(const QString& key)
{
    for (StrukMenuItem item : allStrukMenuItems()) {
        if (strukSettingKey(item).compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return item;
    }
    return std::nullopt;
}

// Returns an empty text when the value is accepted, otherwise the message to show.
// "menurun,printer2" passes; "default1,default2" is refused because both belong to the format
// group. An empty part, as after a trailing comma, matches no key and is refused too.
QString checkReceiptChoice(const QString& value)
{
    QList<StrukMenuGroup> groups;
    for (const QString& key : value.split(QLatin1Char(','))) {
        const std::optional<StrukMenuItem> item = itemOfSettingKey(key);
        if (!item)
            return QStringLiteral("--receipt takes switches of [struk] separated by commas "
                                  "(default1, default2, mendatar, menurun, printer1, printer2, printer3); not \"%1\"")
                .arg(key.trimmed());
        if (groups.contains(strukMenuGroup(*item)))
            return QStringLiteral("--receipt names two switches of one group (%1)").arg(value);
        groups.append(strukMenuGroup(*item));
    }
    return QString();
}

bool groupIsChosen(StrukMenuGroup group)
{
    // Read anew on each call; a switch that does not convert throws, which the caller takes as no
    // choice.
    const StrukOptions options = readStrukSettings();
    for (StrukMenuItem member : strukMenuGroupItems(group)) {
        if (isStrukMenuItemChecked(options, member))
            return true;
    }
    return false;
}

void provisionReceiptChoice(ProvisionRun& run)
{
    if (!run.has(ReceiptOption))
        return;
    for (const QString& key : run.value(ReceiptOption).split(QLatin1Char(','))) {
        // Dereferenced without a test: the value must have passed checkReceiptChoice.
        const StrukMenuItem item = *itemOfSettingKey(key);
        const QString name = strukSettingKey(item);
        try {
            if (!run.force && groupIsChosen(strukMenuGroup(item))) {
                run.say(QStringLiteral("kept the [struk] choice of %1's group (it exists; --force replaces it)").arg(name));
                continue;
            }
        } catch (...) {
            // A switch that is no Boolean: the group is chosen anew.
        }
        // A failed write ends the step, and groups stored by earlier keys stay stored.
        if (!writeStrukMenuChoice(item))
            return run.fail(QStringLiteral("cannot write [struk] %1 in Setting.ini").arg(name));
        run.say(QStringLiteral("stored [struk] %1").arg(name));
    }
}

void provisionPlnWebAddress(ProvisionRun& run)
{
    if (!postpaidWebAddress().isEmpty()) {
        run.say(QStringLiteral("kept [Profile] %1 (it is set)").arg(PlnWebAddressKey));
        return;
    }
    if (!writeSettingValue(QStringLiteral("Profile"), PlnWebAddressKey, QString::fromLatin1(ProvisionedPlnWebAddress)))
        return run.fail(QStringLiteral("cannot write [Profile] %1 in Setting.ini").arg(PlnWebAddressKey));
    run.say(QStringLiteral("stored [Profile] %1=%2").arg(PlnWebAddressKey, QString::fromLatin1(ProvisionedPlnWebAddress)));
}

} // namespace

ProvisionPlan receiptProvisioning()
{
    ProvisionPlan plan;
    plan.options = {{ReceiptOption, QStringLiteral("KEYS"),
                     QStringLiteral("receipt switches of [struk], e.g. menurun,printer2 (a page printer, stacked)"),
                     checkReceiptChoice}};
    plan.steps = {{QStringLiteral("receipt choice"), provisionReceiptChoice},
                  {QStringLiteral("biller web address"), provisionPlnWebAddress}};
    return plan;
}
