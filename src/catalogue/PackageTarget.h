// What the package picker needs of the request window that opens it: somewhere to put the package's
// charge lines and its un-used items, and its save buttons.
#pragma once

struct ChargeLine;
struct UnusedPackageItem;

// A request window (in-patient, out-patient, late-charge) implements this and hands itself to
// frmNuclearPackage::Target before showing the picker. When the picker closes by Accept or Exit,
// every loaded window implementing it gets enablePackageSave().
class PackageTarget
{
public:
    virtual ~PackageTarget() = default;

    // Takes one item of the package as a charge line of the request (into its first line while that
    // one is blank, otherwise after the last).
    virtual void addPackageLine(const ChargeLine &line) = 0;
    // Keeps an item the patient will not use, to be saved with the request.
    virtual void addUnusedPackageItem(const UnusedPackageItem &item) = 0;
    // Enables the window's cmdSave, and its cmdSavePrint where it has one.
    virtual void enablePackageSave() = 0;
};
