// What the package picker needs of the request window that opens it: the window's charge grid,
// its grid of un-used package items, and its save buttons.
#pragma once

namespace ui {
class FlexGrid;
}

// A request window (in-patient, out-patient, late-charge) implements this and hands itself to
// frmNuclearPackage::Target before showing the picker. When the picker closes by Accept or Exit,
// every loaded window implementing it gets enablePackageSave().
class PackageTarget
{
public:
    virtual ~PackageTarget() = default;

    // The charge grid (grdPackage): 17 columns as the request windows lay them out, column 0
    // fixed, line 1 the first line. The picker writes whole lines, columns 0 to 15.
    virtual ui::FlexGrid &SourceGrid() = 0;
    // The grid of un-used package items (mshflexPackageItems): 8 columns, column 0 fixed. The
    // picker writes columns 1 to 7.
    virtual ui::FlexGrid &PackageGrid() = 0;
    // The picker has just written the charge line in `row` of SourceGrid (department in column 1,
    // code in column 2): the place to take them as the line's accepted values.
    virtual void packageLineAdded(int row) { (void)row; }
    // Enables the window's cmdSave, and its cmdSavePrint where it has one.
    virtual void enablePackageSave() = 0;
};
