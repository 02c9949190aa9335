// The requests the save benchmarks save.
#include "bench/support/TenLineRequest.h"

namespace bench {

namespace {

// An empty price or quantity string is not parsed, so that field keeps ChargeLine's default; only
// the first character is checked to tell empty from non-empty.
ChargeLine line(const char *department, const char *code, const char *price, const char *quantity, const char *amount,
                const char *location = "")
{
    ChargeLine cells;
    cells.department = QString::fromLatin1(department);
    cells.code = QString::fromLatin1(code);
    // The particular is derived from the code, for example "ITEM 101" for code 101.
    cells.particular = QStringLiteral("ITEM ") + cells.code;
    if (*price) {
        cells.price = Money::parse(QString::fromLatin1(price));
    }
    if (*quantity) {
        cells.quantity = QString::fromLatin1(quantity).toInt();
    }
    // The amount is parsed on every line, so fee lines with no price or quantity still carry a
    // total.
    cells.amount = Money::parse(QString::fromLatin1(amount));
    // Lines built without a location get an empty one, leaving the stock location to the request.
    cells.location = QString::fromLatin1(location);
    return cells;
}

} // namespace

RequestSave::Request tenLineRequest(const QString &hospNum, const QString &idNum, const QString &employee)
{
    // mode is not set, so it keeps the Request default; the out-patient builder below sets its own
    // mode.
    RequestSave::Request request;
    request.hospNum = hospNum;
    request.idNum = request.patIdNum = idNum;
    request.room = QStringLiteral("W201");
    request.doctorCode = QStringLiteral("1004");
    request.stockLocation = QStringLiteral("179");
    request.employeeCode = request.packageUser = employee;
    // Each amount string equals price times quantity: 2500 × 2 gives 5000.00 and 45.75 × 2 gives
    // 91.50. The two lines for 20101 are kept separate, and the ten amounts add up to 37412.25.
    request.lines = {line("NU", "101", "8500", "1", "8500.00"),  line("NU", "102", "4375", "1", "4375.00"),
                     line("NU", "103", "4800", "1", "4800.00"),  line("NU", "104", "2500", "2", "5000.00"),
                     line("NU", "105", "6200", "1", "6200.00"),  line("NU", "107", "5900", "1", "5900.00"),
                     line("FN", "1001", "", "", "1000.00"),      line("MD", "1002", "", "", "1500.00"),
                     line("MN", "20101", "45.75", "2", "91.50"), line("MN", "20101", "45.75", "1", "45.75")};
    return request;
}

RequestSave::Request tenLineOutPatientCharge(const QString &hospNum, const QString &idNum, const QString &employee)
{
    RequestSave::Request request;
    request.mode = RequestSave::Mode::OutPatientCharge;
    request.hospNum = hospNum;
    request.idNum = request.patIdNum = idNum;
    request.room = QStringLiteral("OPD");
    request.doctorCode = QStringLiteral("1004");
    request.stockLocation = QStringLiteral("224");
    request.employeeCode = request.packageUser = employee;
    // Unlike tenLineRequest, code 102 is priced 3500, and the last two lines name their own
    // locations, 179 and 224, beside the request's 224. The amounts add up to 36527.50.
    request.lines = {line("NU", "101", "8500", "1", "8500.00"),
                     line("NU", "102", "3500", "1", "3500.00"),
                     line("NU", "103", "4800", "1", "4800.00"),
                     line("NU", "104", "2500", "2", "5000.00"),
                     line("NU", "105", "6200", "1", "6200.00"),
                     line("NU", "107", "5900", "1", "5900.00"),
                     line("FN", "1001", "", "", "1000.00"),
                     line("MD", "1002", "", "", "1500.00"),
                     line("MN", "20101", "45.75", "2", "91.50", "179"),
                     line("UR", "30101", "12", "3", "36.00", "224")};
    return request;
}

} // namespace bench
