#!/usr/bin/env python3
"""A stand-in for the KavraGateway service: XML-RPC over HTTP on 127.0.0.1, Python standard library only.

    python3 tools/gateway_simulator.py --port 8801 --terminal-key HEX [--pin 123456] [--postpaid-fee 1600] [--control]

It serves the seven methods of the gateway protocol under "/connector/pcgateway" with answers for the
catalogue's products, deciphers the enciphered members with the terminal key (its own Blowfish-CBC,
tools/gateway_blowfish.py) and refuses a wrong PIN with code 40. "--port 0" takes a free port. The
first line on standard output is "LISTENING <port>". A postpaid electricity bill carries the bank fee
--postpaid-fee for each month owed (default 1600, the fee by which the client counts paid sheets).

With --control, standard input takes one JSON command per line and each gets one JSON line back:
  {"cmd": "script", "method": "presentmentInquiry", "answers": [ANSWER, ...]}  queue answers
  {"cmd": "requests"}   every request so far: method, members in order, deciphered members, the
                        problems found in it, and "settled": true once the gateway carried out the
                        sale or payment it asks for (charged the deposit)
  {"cmd": "problems"}   every problem found so far in the requests of the seven methods
  {"cmd": "reset"}      forget queued answers, requests and problems
  {"cmd": "family", "product": "DEV", "family": "gas"}   what a product's bills are ("postpaid",
                        "gas", "telephone", "suf", "adr", "npln", "prepaid"): "DEV" is postpaid electricity
                        in the collective window and gas in the main window's panel; "reset" keeps the choice
  {"cmd": "postpaid_total", "customer": "512345678901", "total": 150000}   that postpaid electricity
                        customer owes one month whose total to pay (the fee included, no penalty)
                        is "total"; "reset" keeps it
  {"cmd": "paid_bills", "on": true}   a bill the gateway has settled stays paid, as a gateway's does: its
                        next inquiry is answered 48 (already paid) with no bill, and a postpaid electricity
                        inquiry lists only the months no payment settled ("reset" forgets the paid bills,
                        not the choice). Off, every inquiry finds the bill due again. Either way a second
                        payment request of a bill is carried out again, so a test sees a bill settled
                        twice; a postpaid electricity payment's entry in "requests" carries "bills": the
                        periods it settled
  {"cmd": "month", "shift": 1}   the gateway's calendar runs that many months ahead of the machine's:
                        the postpaid electricity months owed end with the month before the shifted one, so
                        a bill settled in one month is joined by the next month's bill ("reset" goes back
                        to 0)
  {"cmd": "client", "window": "purchase-panel"}   whose requests come: "bill" (the default: the
                        collective window and the main window's bill panel) or "purchase-panel" (the
                        prepaid purchase panel: its inquiry sends Version before TraceNo, and its
                        purchase carries a request time of its own); "reset" keeps the choice
Prepaid electricity ("PPLN", "DEV2"): the inquiry's Payee is "0" and the 11-digit meter number or "1"
and the 12-digit IDPEL ("5" and the meter number); its AdditionalData is the 181-character meter
record (meter at 5, IDPEL at 16, name at 30, tariff at 55, power at 59, the count of offered amounts at
95 by the meter's last digit modulo 3, offered amounts of 20000 and 50000 at 96 and 107, references at
118 and 150). The purchase's Payee is the meter number, its RefAdditionalData the inquiry's record and
the option digit and "P" ("1": an offered amount plus 1600; "0": a new amount of 20000 to 1000000,
else code 13); it answers the token record (the meter record, the option digit, fees, kWh, the
20-digit token, the info text) as AdditionalData. A meter number that begins with "161" is pending:
its purchases answer 161 and charge nothing until the advice comes, the inquiry's record without its
last character, a blank, the option digit and "A" (then any option digit and flag), which completes it.
An advice carries the trace number of the purchase it settles: it completes a pending purchase,
repeats the answer of one already carried out (charging and settling nothing again), and carries out
one the gateway never received; a purchase that repeats the number of one carried out is refused (67).
Every request is checked as it arrives (REQUEST_FORMS): its members in order and of their kinds,
the constant values, enciphered members that are upper-case cipher text of the terminal key and
decipher to their fixed text where they have one ("user", "Balance Inquiry"), a trace number of 1
to 9999 without blanks where the method carries one, a MACAddress of at most 17 characters in the
bill, sale and status requests, a status check whose Ref trace number and time repeat its own, a
login's TerminalID in plain digits, and a payment that reuses its inquiry's trace number and time.
What is wrong is kept as a problem; the answer is given all the same.
An ANSWER is one of
  {"kind": "catalogue", "set": {"ResponseCode": 48}, "drop": ["Payee"]}   the usual answer, changed
  {"kind": "struct", "members": [["ResponseCode", 0], ["Payee", "x"]]}     exactly these members
  {"kind": "params", "values": ["a", "b"]}       these parameters (two, or one that is no struct)
  {"kind": "fault", "code": 4, "string": "Too many parameters"}
  {"kind": "http_error", "status": 500, "reason": "Internal Server Error"}
  {"kind": "raw", "body": "<methodResponse><params>"}                         any body
  {"kind": "close"}                               drop the connection without an answer
  {"kind": "cut", "keep": 40, "set": {...}, "drop": [...]}   the usual answer (changed as for
                       "catalogue"), its headers with the whole body's Content-Length, then only the
                       first "keep" bytes of the body (half of it when "keep" is not given), then
                       the connection is dropped
and any of them may carry "delay": seconds before it is made and sent (the gateway has not acted on the
request meanwhile). A scripted answer (not "catalogue" or "cut") may carry "acted": true: the gateway first
carries out the request as for its usual answer (a payment or sale is settled), then sends the scripted
answer instead, an answer lost after the gateway acted. A catalogue or cut answer may carry "hold":
seconds it is held after it was made, that is after the gateway carried out the sale or payment, before
it is sent. Values given as {"double": 2500.5} travel as doubles, {"int": 5} as integers; plain JSON numbers that are whole travel as integers.
"""

import argparse
import datetime
import json
import os
import sys
import threading
import time
import xmlrpc.client
from http.server import ThreadingHTTPServer
from xmlrpc.server import SimpleXMLRPCRequestHandler

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gateway_blowfish  # noqa: E402

PATH = "/connector/pcgateway"

# Which members each method sends enciphered with the terminal key.
ENCIPHERED = {
    "presentmentInquiry": ("Payee", "PIN"),
    "paymentRequest": ("Payee", "PIN", "Amount", "BillAmount"),
    "topupRequest": ("Destination", "Amount", "PIN", "FirstName"),
    "tokenRequest": ("ItemID", "Amount", "PIN", "FirstName"),
    "topupInquiry": (),
    "balanceInquiry": ("FirstName", "PIN"),
    "loginClient": ("FirstName", "PIN"),
}

NAMES = ["BUDI UJICOBA", "SITI CONTOH", "AGUS KARANGAN", "DEWI KHAYALI", "RUDI PENGUJI",
         "NUR ANDAIAN", "JOKO PERAGAAN", "RINA DEMO", "HENDRA SAMARAN", "YULI FIKTIF"]
PLN_FEE_PER_MONTH = 1600  # --postpaid-fee

# What each request must look like, from the gateway's request tables: its members in the order they
# travel ("dates" are XML-RPC date-times, every other member a string), members with one fixed value
# (a tuple lists the values allowed), enciphered members with one fixed plain text, the members that
# carry the trace number (1 to 9999, without blanks), members that must repeat another one, and
# whether MACAddress is cut to 17 characters.
class RequestForm:
    def __init__(self, members, dates=("TransactionDateTime",), constants=None, plain_constants=None,
                 traces=(), repeats=None, short_mac=False, plain_numbers=()):
        self.members = members
        self.dates = dates
        self.constants = constants or {}
        self.plain_constants = plain_constants or {}
        self.traces = traces
        self.repeats = repeats or {}
        self.short_mac = short_mac
        self.plain_numbers = plain_numbers


INQUIRY_MEMBERS = ["ProcessingCode", "TraceNo", "Version", "TransactionDateTime", "ProductCode", "Payee", "PIN",
                   "MerchantType", "TerminalID", "MerchantID", "MACAddress"]
PAYMENT_MEMBERS = ["ProcessingCode", "TraceNo", "Version", "TransactionDateTime", "ProductCode", "Payee", "PIN",
                   "MerchantType", "TerminalID", "MerchantID", "NetworkIID", "Amount", "BillAmount",
                   "RefAdditionalData", "MACAddress", "MSISDN"]
TOPUP_MEMBERS = ["ProcessingCode", "TransactionID", "TransactionDateTime", "Destination", "Amount", "Version",
                 "VoucherType", "PIN", "FirstName", "MerchantType", "TerminalID", "MerchantID", "CardName",
                 "CardNumber", "MACAddress"]
TOKEN_MEMBERS = ["ProcessingCode", "TransactionID", "TransactionDateTime", "ItemID", "Destination", "Amount",
                 "Version", "VoucherType", "PIN", "FirstName", "MerchantType", "TerminalID", "MerchantID",
                 "CardName", "CardNumber", "MACAddress"]
STATUS_MEMBERS = ["ProcessingCode", "TransactionID", "TransactionDateTime", "RefTransactionID",
                  "RefTransactionDateTime", "RefDestination", "RefAmount", "Version", "RefVoucherType", "PIN",
                  "FirstName", "MerchantType", "TerminalID", "MerchantID", "RefReferenceNo", "RefCardName",
                  "CardNumber", "MACAddress"]
BALANCE_MEMBERS = ["TransactionDateTime", "Version", "TerminalID", "FirstName", "PIN", "MACAddress"]
LOGIN_MEMBERS = BALANCE_MEMBERS

# The prepaid purchase panel's inquiry sends Version before TraceNo.
PANEL_INQUIRY_MEMBERS = ["ProcessingCode", "Version", "TraceNo"] + INQUIRY_MEMBERS[3:]
BILL_CONSTANTS = {"ProcessingCode": "730000", "MerchantType": "6012", "MerchantID": "6012"}
SALE_CONSTANTS = {"ProcessingCode": "700000", "VoucherType": "R", "MerchantType": "6012", "MerchantID": "6012"}
REQUEST_FORMS = {
    "presentmentInquiry": RequestForm(INQUIRY_MEMBERS, constants=BILL_CONSTANTS, traces=("TraceNo",),
                                      short_mac=True),
    "paymentRequest": RequestForm(PAYMENT_MEMBERS, constants=dict(BILL_CONSTANTS, NetworkIID="0", MSISDN=""),
                                  traces=("TraceNo",), short_mac=True),
    "topupRequest": RequestForm(TOPUP_MEMBERS, constants=SALE_CONSTANTS, plain_constants={"FirstName": "user"},
                                traces=("TransactionID",), short_mac=True),
    "tokenRequest": RequestForm(TOKEN_MEMBERS, constants=SALE_CONSTANTS, plain_constants={"FirstName": "user"},
                                traces=("TransactionID",), short_mac=True),
    # The check from the frame's inputs sends the voucher type list's letter, or the previous one's.
    "topupInquiry": RequestForm(STATUS_MEMBERS, dates=("TransactionDateTime", "RefTransactionDateTime"),
                                constants={"ProcessingCode": "700000", "RefVoucherType": ("R", "S", "X", ""),
                                           "FirstName": "user", "MerchantType": "6012", "MerchantID": "6012",
                                           "RefReferenceNo": "0"},
                                traces=("TransactionID", "RefTransactionID"),
                                repeats={"RefTransactionID": "TransactionID",
                                         "RefTransactionDateTime": "TransactionDateTime"},
                                short_mac=True),
    "balanceInquiry": RequestForm(BALANCE_MEMBERS, plain_constants={"FirstName": "Balance Inquiry"}),
    "loginClient": RequestForm(LOGIN_MEMBERS, plain_numbers=("TerminalID",)),
}
# The forms that differ for the purchase panel's requests.
PANEL_FORMS = {
    "presentmentInquiry": RequestForm(PANEL_INQUIRY_MEMBERS, constants=BILL_CONSTANTS, traces=("TraceNo",),
                                      short_mac=True),
}
WINDOWS = ("bill", "purchase-panel")
TEL_COLLECTION = 2500.0


class Gateway:
    """The simulated gateway's state: balance, served transactions, scripted answers, requests."""

    def __init__(self, terminal_key, pin, balance):
        self.terminal_key = terminal_key
        self.pin = pin
        self.balance = balance
        self.lock = threading.Lock()
        self.scripts = {}
        self.requests = []
        self.topups = {}
        self.serial = 100000
        self.problems = []
        self.inquiries = {}  # payee -> (TraceNo, TransactionDateTime) of its last inquiry
        self.families = dict(BILL_FAMILIES)
        self.postpaid_totals = {}  # customer id -> the total to pay of its one month
        self.window = "bill"
        self.prepaid = {}  # meter number -> {"additional": inquiry record, "pending": bool}
        self.paid_bills = set()  # (product code, customer id) of every bill a payment settled
        self.bills_stay_paid = False
        self.paid_periods = {}  # (product code, customer id) -> the postpaid electricity periods settled
        self.month_shift = 0
        self.purchases = {}  # (meter number, TraceNo) -> {"amount", "option", "answer" once carried out}
        self.purchase_traces = set()  # (meter number, TraceNo) of every prepaid purchase and advice received

    # --- control -------------------------------------------------------------------------------
    def command(self, line):
        request = json.loads(line)
        with self.lock:
            if request.get("cmd") == "script":
                self.scripts.setdefault(request["method"], []).extend(request.get("answers", []))
                return {"ok": True}
            if request.get("cmd") == "requests":
                return {"ok": True, "requests": [dict(entry) for entry in self.requests]}
            if request.get("cmd") == "problems":
                return {"ok": True, "problems": list(self.problems)}
            if request.get("cmd") == "family":
                if request.get("family") not in BILL_MAKERS:
                    return {"ok": False, "error": "unknown family"}
                self.families[request.get("product", "")] = request["family"]
                return {"ok": True}
            if request.get("cmd") == "postpaid_total":
                self.postpaid_totals[request.get("customer", "")] = int(request["total"])
                return {"ok": True}
            if request.get("cmd") == "paid_bills":
                self.bills_stay_paid = bool(request.get("on"))
                return {"ok": True}
            if request.get("cmd") == "month":
                self.month_shift = int(request.get("shift", 0))
                return {"ok": True}
            if request.get("cmd") == "client":
                if request.get("window") not in WINDOWS:
                    return {"ok": False, "error": "unknown window"}
                self.window = request["window"]
                return {"ok": True}
            if request.get("cmd") == "reset":
                self.scripts.clear()
                self.requests.clear()
                self.problems.clear()
                self.inquiries.clear()
                self.prepaid.clear()
                self.paid_bills.clear()
                self.paid_periods.clear()
                self.month_shift = 0
                self.purchases.clear()
                self.purchase_traces.clear()
                return {"ok": True}
        return {"ok": False, "error": "unknown command"}

    def next_script(self, method):
        with self.lock:
            queue = self.scripts.get(method)
            return queue.pop(0) if queue else None

    def record(self, method, members, plain, problems):
        """Keeps the request; returns its entry, which `settle` marks later."""
        entry = {"method": method, "members": members, "plain": plain, "problems": problems}
        with self.lock:
            self.requests.append(entry)
            short = method.split(".", 1)[-1]
            self.problems.extend("%s: %s" % (short, problem) for problem in problems)
        return entry

    def settle(self, entry):
        with self.lock:
            entry["settled"] = True

    # --- what a request must look like ---------------------------------------------------------
    def check_request(self, method, struct, plain):
        """The problems of a request of one of the seven methods; [] for any other method."""
        form = REQUEST_FORMS.get(method)
        if self.window == "purchase-panel":
            form = PANEL_FORMS.get(method, form)
        if form is None:
            return []
        problems = self.form_problems(method, form, struct, plain)
        if method in ("presentmentInquiry", "paymentRequest"):
            problems += self.bill_pair_problems(method, struct, plain)
        return problems

    def form_problems(self, method, form, struct, plain):
        problems = []
        names = list(struct.keys())
        if names != form.members:
            problems.append("members %s, expected %s" % (",".join(names), ",".join(form.members)))
        for name, value in struct.items():
            want_datetime = name in form.dates
            if want_datetime != isinstance(value, xmlrpc.client.DateTime) or \
                    (not want_datetime and not isinstance(value, str)):
                problems.append("%s is a %s" % (name, type(value).__name__))
        for name, allowed in form.constants.items():
            allowed = allowed if isinstance(allowed, tuple) else (allowed,)
            if name in struct and struct[name] not in allowed:
                problems.append("%s is %r, expected %s" % (name, struct[name], " or ".join(map(repr, allowed))))
        for name in ENCIPHERED.get(method, ()):
            if name in struct and not self.is_cipher_text(struct[name], plain.get(name)):
                problems.append("%s is no upper-case cipher text of the terminal key" % name)
        for name, value in form.plain_constants.items():
            if plain.get(name) is not None and plain[name] != value:
                problems.append("%s deciphers to %r, expected %r" % (name, plain[name], value))
        for name in form.traces:
            trace = struct.get(name)
            if not (isinstance(trace, str) and trace.isdigit() and 1 <= int(trace) <= 9999):
                problems.append("%s %r is no number from 1 to 9999 without blanks" % (name, trace))
        for name, original in form.repeats.items():
            if name in struct and original in struct and moment_key(struct[name]) != moment_key(struct[original]):
                problems.append("%s %r is not %s %r" % (name, moment_key(struct[name]), original,
                                                        moment_key(struct[original])))
        for name in form.plain_numbers:
            value = struct.get(name)
            if not (isinstance(value, str) and value.isdigit() and (value == "0" or not value.startswith("0"))):
                problems.append("%s %r is no whole number in plain digits" % (name, value))
        if form.short_mac and len(str(struct.get("MACAddress", ""))) > 17:
            problems.append("MACAddress is longer than 17 characters")
        return problems

    @staticmethod
    def is_cipher_text(value, deciphered):
        return isinstance(value, str) and value == value.upper() and deciphered is not None

    def bill_pair_problems(self, method, struct, plain):
        """A payment must reuse its inquiry's trace number and time (the purchase panel's purchase:
        its number) and pay the whole bill; a prepaid purchase must send the inquiry's record back."""
        problems = []
        trace = struct.get("TraceNo")
        payee = plain.get("Payee")
        prepaid = self.families.get(struct.get("ProductCode", "")) == "prepaid"
        if prepaid and method == "presentmentInquiry":
            payee = prepaid_meter(payee)
        when = struct.get("TransactionDateTime")
        moment = when.value if isinstance(when, xmlrpc.client.DateTime) else None
        with self.lock:
            if method == "presentmentInquiry":
                self.inquiries[payee] = (trace, moment)
                return problems
            inquiry = self.inquiries.get(payee)
        if plain.get("Amount") != plain.get("BillAmount"):
            problems.append("Amount and BillAmount differ")
        own_time = self.window == "purchase-panel"
        if inquiry is None:
            problems.append("a payment for %r without its inquiry" % (payee,))
        elif (inquiry[0] != trace or (not own_time and inquiry[1] != moment)) and \
                not (prepaid and self.advice_of_sent_purchase(payee, trace, struct.get("RefAdditionalData", ""))):
            problems.append("TraceNo and TransactionDateTime %r are not the inquiry's %r" % ((trace, moment), inquiry))
        if prepaid:
            problems += self.purchase_record_problems(payee, struct.get("RefAdditionalData", ""))
            with self.lock:
                self.purchase_traces.add((payee, trace))
        return problems

    def advice_of_sent_purchase(self, meter, trace, ref):
        """An advice repeats the trace number of the purchase it settles, not its own inquiry's."""
        with self.lock:
            record = self.prepaid.get(meter, {}).get("additional")
            sent = (meter, trace) in self.purchase_traces
        return sent and record is not None and purchase_kind(record, ref)[0] == "advice"

    def purchase_record_problems(self, meter, ref):
        with self.lock:
            record = self.prepaid.get(meter, {}).get("additional")
        if record is None:
            return ["a purchase for meter %r that no inquiry answered" % (meter,)]
        kind, suffix = purchase_kind(record, ref)
        if kind is None:
            return ["RefAdditionalData %r does not carry the inquiry's record" % (ref,)]
        if kind == "purchase" and suffix not in ("0P", "1P"):
            return ["RefAdditionalData ends in %r, expected the option digit and P" % (suffix,)]
        if kind == "advice" and suffix not in ("", "0", "1", "P", "0P", "1P", "A", "0A", "1A"):
            return ["the advice's RefAdditionalData ends in %r" % (suffix,)]
        return []

    # --- members -------------------------------------------------------------------------------
    def decipher(self, method, struct):
        plain = {}
        for name in ENCIPHERED.get(method, ()):
            if name in struct:
                plain[name] = gateway_blowfish.decrypt_text(self.terminal_key, str(struct[name]))
        return plain

    def pin_refused(self, plain, allow_empty=False):
        if "PIN" not in plain:
            return False
        pin = plain["PIN"]
        if pin is None:
            return True
        return not (pin == self.pin or (allow_empty and pin == ""))

    def next_serial(self):
        with self.lock:
            self.serial += 1
            return self.serial

    def charge(self, amount):
        with self.lock:
            self.balance -= amount
            return "%d" % self.balance


# --- the catalogue's bills ---------------------------------------------------------------------
def customer_name(customer_id):
    digits = "".join(c for c in customer_id if c.isdigit()) or "0"
    return NAMES[int(digits[-2:]) % len(NAMES)]


def pln_months(customer_id):
    """Postpaid electricity customers owe one to four months, by the last digit of their id."""
    digit = customer_id.strip()[-1:] or "0"
    return (int(digit) % 4) + 1 if digit.isdigit() else 1


def owed_periods(months, month_shift=0):
    """The periods "yyyymm" owed, oldest first: the `months` months before the machine's month, then
    each month the gateway's calendar ran ahead of it (a bill nobody paid is still owed next month)."""
    today = datetime.date.today()
    current = today.year * 12 + today.month - 1
    return ["%04d%02d" % (m // 12, m % 12 + 1) for m in range(current - months, current + month_shift)]


def pln_bill(customer_id, fixed_total=None, month_shift=0, paid=()):
    """The months owed, less the `paid` periods (when some are left)."""
    periods = owed_periods(pln_months(customer_id) if fixed_total is None else 1, month_shift)
    periods = [p for p in periods if p not in paid] or periods
    months = len(periods)
    blocks = []
    total = 0
    for k, period in enumerate(periods):
        amount = 150000 + 12345 * (k + 1) if fixed_total is None else fixed_total - PLN_FEE_PER_MONTH
        penalty = 3000 if k < months - 1 else 0
        non_subsidy = 0
        meter_from = 12000 + 150 * k
        meter_to = meter_from + 150
        total += amount + penalty
        block = (period + "0" * 8 + "0" * 8 + "%012d" % amount + "0" + "%010d" % non_subsidy + "0" * 10
                 + "%09d" % penalty + "%08d" % meter_from + "%08d" % meter_to + "0" * 32)
        assert len(block) == 112
        blocks.append((period, amount, penalty, meter_from, meter_to, block))
    name = customer_name(customer_id)
    fixed = ("5" * 17 + "%d" % months + "%02d" % months + ("REF" + customer_id.strip()).ljust(32)[:32]
             + "0" * 32 + name.ljust(30)[:30] + "0" * 5 + "INFO PLN 123".ljust(15)[:15]
             + "R1".ljust(4) + "%09d" % 900 + "0" * 9 + "%012d" % total + "0" * 4)
    assert len(fixed) == 172
    additional = fixed + "".join(b[-1] for b in blocks)
    fee_total = PLN_FEE_PER_MONTH * months
    penalties = sum(b[2] for b in blocks)
    lines = [
        "NAMA        : %s" % name,
        "TARIF/DAYA  : R1/000000900",
        "BL/TH       : %s" % ",".join(periods),
        "STAND METER : %08d-%08d" % (blocks[0][3], blocks[-1][4]),
        "ADMIN BANK  : Rp.%6d" % fee_total,
        "DENDA       : Rp.%d" % penalties,
        "TOTAL TAGIHAN : Rp.%d" % (total + fee_total),
    ]
    response_data = "00" + "|".join(lines) + "|"
    return {"additional": additional, "response_data": response_data,
            "amount": total + fee_total, "months": months, "name": name, "periods": periods}


def tel_bill(customer_id, product):
    name = customer_name(customer_id)
    bill = 85000 + int(("".join(c for c in customer_id if c.isdigit()) or "0")[-3:]) * 10
    additional = ("0" * 41 + name.ljust(30)[:30] + "%012d" % bill + "0" * 20)
    label = "TELKOM" if product == "TEL" else ("PGN" if product == "PGN" else product)
    lines = ["%s POSTPAID" % label, "NO PELANGGAN : %s" % customer_id.strip(), "NAMA : %s" % name,
             "TAGIHAN : Rp. %d" % bill, "ADMIN : Rp. %d" % TEL_COLLECTION]
    return {"additional": additional, "response_data": "|" + "|".join(lines) + "|",
            "amount": bill + TEL_COLLECTION, "name": name}


def short_message(count_digits, separator, lines):
    """A Message of the gas, non-bill electricity and multifinance billers: its count of body lines in
    `count_digits` digits (none: four characters that are no count), then the lines between separators."""
    prefix = "%0*d" % (count_digits, len(lines) - 1) if count_digits else "MSG "
    return prefix + separator.join(lines)


def bill_amount_of(customer_id, base):
    return base + int(("".join(c for c in customer_id if c.isdigit()) or "0")[-3:]) * 10


def gas_bill(customer_id, product):
    """The gas record: bill amount at 29, usage at 41, name at 51, tariff at 81, meters at 90 and 96,
    bill count at 175, usage period at 177."""
    name = customer_name(customer_id)
    bill = bill_amount_of(customer_id, 64000)
    period = datetime.date.today().strftime("%m%Y").ljust(9)
    additional = ("0" * 17 + ("R" + customer_id.strip()).ljust(11)[:11] + "%012d" % bill + "%010.2f" % 12.5
                  + name.ljust(30)[:30] + "R1 " + "0" * 6 + "%06d" % 1200 + "%06d" % 1212 + "0" * 73 + "01"
                  + period)
    assert len(additional) == 185
    lines = ["PGN POSTPAID", "NAMA : %s" % name, "NO PELANGGAN : %s" % customer_id.strip(),
             "PEMAKAIAN : 12.5 M3", "TAGIHAN : Rp. %d" % bill]
    receipt = ["PGN STRUK PEMBAYARAN", "NAMA : %s" % name, "TOTAL BAYAR : Rp. %d" % (bill + TEL_COLLECTION)]
    return {"additional": additional, "response_data": "00" + "|".join(lines),
            "amount": bill + TEL_COLLECTION, "name": name, "message": short_message(2, "|", receipt) + "|"}


def suf_bill(customer_id, product):
    """The SUF record: bill count at 31, amount due at 44 - 12, name at 44, period at 77, bill and
    penalty at 88 and 100; the amount due carries no fee."""
    name = customer_name(customer_id)
    bill = bill_amount_of(customer_id, 750000)
    penalty = 5000
    additional = ("0" * 30 + "1" + "%012d" % (bill + penalty) + name.ljust(30)[:30] + "000"
                  + datetime.date.today().strftime("%m/%Y").ljust(11) + "%012d" % bill + "%012d" % penalty)
    assert len(additional) == 111
    lines = ["SUZUKI FINANCE", "NAMA : %s" % name, "NO KONTRAK : %s" % customer_id.strip(),
             "ANGSURAN KE : 07", "PERIODE : %s" % datetime.date.today().strftime("%m/%Y"),
             "TAGIHAN : Rp. %d" % bill, "DENDA : Rp. %d" % penalty]
    receipt = ["SUZUKI FINANCE STRUK", "NAMA : %s" % name, "TOTAL BAYAR : Rp. %d" % (bill + penalty)]
    return {"additional": additional, "response_data": "00" + "|".join(lines) + "|",
            "inquiry_message": short_message(2, ";", lines), "amount": bill + penalty, "name": name,
            "message": short_message(0, ";", receipt)}


def adr_bill(customer_id, product):
    """The ADR record: payment mode at 21, total at 26, name at 58, period at 88, penalty at 158."""
    name = customer_name(customer_id)
    total = bill_amount_of(customer_id, 1250000)
    additional = ("0" * 20 + "1" + "0" * 4 + "%012d" % total + "0" * 20 + name.ljust(30)[:30]
                  + datetime.date.today().strftime("%m/%Y").ljust(10) + "0" * 60 + "%012d" % 0 + "0" * 12)
    assert len(additional) == 181
    lines = ["ADIRA FINANCE", "NAMA : %s" % name, "NO KONTRAK : %s" % customer_id.strip(),
             "ANGSURAN : Rp. %d" % total]
    receipt = ["ADIRA STRUK PEMBAYARAN", "NAMA : %s" % name, "TOTAL BAYAR : Rp. %d" % (total + TEL_COLLECTION)]
    return {"additional": additional, "response_data": "00" + "|".join(lines), "amount": total + TEL_COLLECTION,
            "name": name, "message": short_message(2, ";", receipt)}


def npln_bill(customer_id, product):
    """The non-bill electricity record: name at 75, bill amount at 224."""
    name = customer_name(customer_id)
    bill = bill_amount_of(customer_id, 150000)
    additional = "0" * 74 + name.ljust(30)[:30] + "0" * 119 + "%012d" % bill + "0" * 54
    assert len(additional) == 289
    lines = ["PLN NONTAGLIS", "NAMA : %s" % name, "NO REGISTRASI : %s" % customer_id.strip(),
             "TAGIHAN : Rp. %d" % bill]
    receipt = ["PLN NONTAGLIS STRUK", "NAMA : %s" % name, "TOTAL BAYAR : Rp. %d" % (bill + TEL_COLLECTION)]
    return {"additional": additional, "response_data": "00" + "|".join(lines), "amount": bill + TEL_COLLECTION,
            "name": name, "message": short_message(2, "|", receipt) + "|"}


PREPAID_OPTIONS = (20000, 50000)
PREPAID_ADMIN = 1600


def prepaid_meter(payee):
    """The meter number of an inquiry's Payee: "0" and the meter, or "1" and the IDPEL ("5" and the meter)."""
    payee = (payee or "").strip()
    if payee[:1] == "1":
        return payee[-11:]
    return payee[1:]


def prepaid_record(meter):
    """The 181-character meter record of a prepaid inquiry."""
    name = customer_name(meter)
    offered = int(meter[-1:]) % 3 if meter[-1:].isdigit() else 0
    record = ("0000" + meter.ljust(11)[:11] + ("5" + meter).ljust(13)[:13] + "1" + name.ljust(25)[:25] + "R1  "
              + "%09d" % 1300 + "01" + "00000" + "021-123456".ljust(15) + "00000" + "%d" % offered
              + "%011d" % PREPAID_OPTIONS[0] + "%011d" % PREPAID_OPTIONS[1] + ("SW" + meter).ljust(32)
              + ("AJ" + meter).ljust(31) + "X")
    assert len(record) == 181
    return record, offered


def prepaid_bill(customer_id, product):
    meter = prepaid_meter(customer_id)
    record, offered = prepaid_record(meter)
    name = customer_name(meter)
    lines = ["NO METER : %s" % meter, "IDPEL : 5%s" % meter, "NAMA : %s" % name, "ADMIN BANK : Rp.%6d" % PREPAID_ADMIN,
             "TARIF/DAYA : R1/1300 VA"]
    return {"additional": record, "response_data": "00" + "|".join(lines) + "|", "amount": 0, "name": name,
            "meter": meter}


def purchase_kind(record, ref):
    """("purchase", suffix) for the inquiry's record and its suffix, ("advice", suffix) for the advice's
    rebuilt record, else (None, "")."""
    if ref.startswith(record):
        return "purchase", ref[len(record):]
    base = record[:-1] + " "
    if ref.startswith(base) and ref[len(base):len(base) + 2] in ("0A", "1A", "A"):
        rest = ref[len(base):]
        return "advice", rest[2:] if rest[:1] in "01" and rest[1:2] == "A" else rest[1:]
    return None, ""


def token_record(record, option_digit, amount):
    """The purchase answer's AdditionalData: the meter record, then the purchase."""
    kwh = (amount - PREPAID_ADMIN) / 1444.7
    info = "Info Hubungi Call Center 123; 'PLN' \"Prabayar\""
    text = (record + option_digit + "0" + "00000000" + "0" + "%010d" % PREPAID_ADMIN + "2" + "%010d" % 0
            + "2" + "%010d" % 0 + "2" + "%010d" % 2400 + "2" + "%010d" % 0 + "2" + "%012d" % ((amount - PREPAID_ADMIN) * 100)
            + "2" + "%010d" % round(kwh * 100) + "%020d" % (int(record[4:15] or "0") * 7919 % 10 ** 20)
            + "%03d" % len(info) + info)
    return text


def prepaid_purchase(gateway, s, plain, answer):
    """A purchase is kept by its meter and trace number. An advice carries the trace number of the
    purchase it settles: it completes a pending purchase, repeats the answer of one already carried
    out without charging again, and carries out one the gateway never received."""
    meter = (plain.get("Payee") or "").strip()
    with gateway.lock:
        state = gateway.prepaid.get(meter)
    if state is None:
        answer[0][1] = 14
        return answer
    kind, suffix = purchase_kind(state["additional"], s.get("RefAdditionalData", ""))
    try:
        amount = int(plain.get("Amount") or "")
    except ValueError:
        amount = -1
    key = (meter, s.get("TraceNo", ""))
    with gateway.lock:
        purchase = gateway.purchases.setdefault(key, {"amount": amount, "option": suffix[:1]})
    if kind == "purchase":
        option_digit = suffix[:1]
        offered = [o + PREPAID_ADMIN for o in PREPAID_OPTIONS[:int(state["additional"][94])]]
        if (option_digit == "1" and amount not in offered) or \
                (option_digit == "0" and not 20000 <= amount <= 1000000) or option_digit not in ("0", "1"):
            answer[0][1] = 13
            return answer
        with gateway.lock:
            purchase["amount"], purchase["option"] = amount, option_digit
        if state["pending"]:
            answer[0][1] = 161
            return answer
    elif kind != "advice":
        answer[0][1] = 30
        return answer
    with gateway.lock:
        state["pending"] = False
        done = purchase.get("answer")
    if done and kind == "purchase":
        with gateway.lock:
            gateway.problems.append("paymentRequest: a purchase repeats the trace number %s of one carried out"
                                    % (key[1],))
        answer[0][1] = 67
        return answer
    if done:
        return answer + done
    serial = gateway.next_serial()
    done = [["ReferenceNo", "%012d" % serial], ["SerialNo", "SN%010d" % serial], ["Message", ""],
            ["TerminalBalance", gateway.charge(purchase["amount"])],
            ["AdditionalData", token_record(state["additional"], purchase["option"] or "0", purchase["amount"])]]
    with gateway.lock:
        purchase["answer"] = done
    answer += done
    # Only the request that carried it out settles it; a repeated answer settles nothing.
    answer.append(["_settles", True])
    return answer


def is_prepaid_purchase(gateway, struct):
    return gateway.families.get(struct.get("ProductCode", "")) == "prepaid"


BILL_MAKERS = {"postpaid": lambda customer_id, product: pln_bill(customer_id), "telephone": tel_bill,
               "gas": gas_bill, "suf": suf_bill, "adr": adr_bill, "npln": npln_bill, "prepaid": prepaid_bill}
BILL_FAMILIES = {"PLN": "postpaid", "DEV": "postpaid", "PGN": "gas", "SUF": "suf", "ADR": "adr", "NPLN": "npln",
                 "PPLN": "prepaid", "DEV2": "prepaid"}


def bill_of(gateway, product, customer_id):
    family = gateway.families.get(product, "telephone")
    if family == "postpaid":
        paid = gateway.paid_periods.get((product, (customer_id or "").strip()), ()) if gateway.bills_stay_paid else ()
        return pln_bill(customer_id, gateway.postpaid_totals.get(customer_id or ""), gateway.month_shift, paid)
    return BILL_MAKERS[family](customer_id, product)


def postpaid_months_paid(gateway, product, customer_id):
    """Whether every postpaid electricity month owed now was settled already."""
    if gateway.families.get(product, "telephone") != "postpaid":
        return False
    bill = bill_of(gateway, product, customer_id)
    paid = gateway.paid_periods.get((product, (customer_id or "").strip()), set())
    return all(period in paid for period in bill["periods"])


def bill_key(s, payee):
    return (s.get("ProductCode", ""), (payee or "").strip())


def unknown_customer(customer_id):
    return customer_id is None or len(customer_id.strip()) < 6 or not customer_id.strip().isdigit()


# --- the seven methods ---------------------------------------------------------------------------
def refusal_code(gateway, plain, payee, allow_empty_pin):
    """40 for a wrong PIN, 14 for a customer id the gateway does not know, else 0."""
    if gateway.pin_refused(plain, allow_empty=allow_empty_pin):
        return 40
    if unknown_customer(payee):
        return 14
    return 0


def presentment_inquiry(gateway, s, plain):
    payee = plain.get("Payee")
    answer = [["ResponseCode", 0], ["TraceNo", s.get("TraceNo", "")], ["ReferenceNo", ""],
              ["Payee", payee or ""]]
    answer[0][1] = refusal_code(gateway, plain, payee, allow_empty_pin=True)
    if answer[0][1]:
        return answer
    product = s.get("ProductCode", "")
    postpaid = gateway.families.get(product, "telephone") == "postpaid"
    if gateway.bills_stay_paid and (postpaid_months_paid(gateway, product, payee) if postpaid
                                    else bill_key(s, payee) in gateway.paid_bills):
        answer[0][1] = 48
        return answer
    bill = bill_of(gateway, product, payee)
    if "meter" in bill:
        with gateway.lock:
            gateway.prepaid[bill["meter"]] = {"additional": bill["additional"],
                                              "pending": bill["meter"].startswith("161")}
    answer[2][1] = "%012d" % gateway.next_serial()
    answer += [["AdditionalData", bill["additional"]], ["ResponseData", bill["response_data"]],
               ["Collection", TEL_COLLECTION], ["Message", bill.get("inquiry_message", "")]]
    return answer


def message_text(lines):
    """A Message: its count of body lines (the first line is the header), then the lines, each ending in "|"."""
    return "%04d" % (len(lines) - 1) + "".join(line + "|" for line in lines)


def payment_request(gateway, s, plain):
    payee = plain.get("Payee") or ""
    answer = [["ResponseCode", 0], ["TraceNo", s.get("TraceNo", "")], ["Payee", payee]]
    answer[0][1] = refusal_code(gateway, plain, payee, allow_empty_pin=False)
    if answer[0][1]:
        return answer
    if gateway.families.get(s.get("ProductCode", "")) == "prepaid":
        return prepaid_purchase(gateway, s, plain, answer)
    bill = bill_of(gateway, s.get("ProductCode", ""), payee)
    try:
        amount = float(plain.get("Amount") or "")
    except ValueError:
        amount = -1
    if abs(amount - bill["amount"]) > 0.001:
        answer[0][1] = 13
        return answer
    serial = gateway.next_serial()
    message = ["TELKOM STRUK PEMBAYARAN", "NO PELANGGAN : %s" % payee.strip(), "NAMA : %s" % bill["name"],
               "TOTAL BAYAR : Rp. %d" % bill["amount"], "TERIMA KASIH"]
    answer += [["ReferenceNo", "%012d" % serial], ["SerialNo", "SN%010d" % serial],
               ["Message", bill.get("message") or message_text(message)],
               ["TerminalBalance", gateway.charge(bill["amount"])], ["BankName", "BRI"],
               ["Amount", "%d" % bill["amount"]], ["BillAmount", "%d" % bill["amount"]]]
    with gateway.lock:
        gateway.paid_bills.add(bill_key(s, payee))
        if "periods" in bill:
            gateway.paid_periods.setdefault(bill_key(s, payee), set()).update(bill["periods"])
            answer.append(["_bills", list(bill["periods"])])
    return answer


# --- the prepaid methods: the catalogue's operators, denominations and e-vouchers -----------------
TOPUP_OPERATORS = {"Indosat": 101, "Flexi": 130, "Esia": 133, "Telkomsel": 110, "XLBEBAS": 111, "Three": 189,
                   "Smartfren": 134, "Axis": 108}
TOPUP_DENOMINATIONS = (5000, 10000, 20000, 25000, 50000, 100000)
TOKEN_ITEMS = {"GRP10": 10000, "GRP20": 20000, "GRP50": 50000, "NSC10": 10000, "NSC25": 25000, "NSC50": 50000,
               "LYK30": 30000, "LYK60": 60000, "BLM25": 25000, "BLM50": 50000, "BLM100": 100000}
TOKEN_PRODUCTS = ("VGAME", "VSTRM", "VBLJ")


def whole_amount(text):
    try:
        return int(text or "")
    except ValueError:
        return None


def topup_refusal(gateway, s, plain):
    """The code a mobile top-up is refused with, or 0: PIN, operator, number, denomination."""
    if gateway.pin_refused(plain):
        return 40
    if TOPUP_OPERATORS.get(str(s.get("CardName", ""))) != whole_amount(str(s.get("CardNumber", ""))):
        return 43
    destination = plain.get("Destination") or ""
    if len(destination) < 10 or not destination.lstrip("+").isdigit():
        return 80
    if whole_amount(plain.get("Amount")) not in TOPUP_DENOMINATIONS:
        return 13
    return 0


def token_refusal(gateway, s, plain):
    """The code a token purchase is refused with, or 0: PIN, product, item and its amount."""
    if gateway.pin_refused(plain):
        return 40
    if str(s.get("CardNumber", "")) not in TOKEN_PRODUCTS:
        return 43
    item = plain.get("ItemID") or ""
    if item not in TOKEN_ITEMS:
        return 72
    if whole_amount(plain.get("Amount")) != TOKEN_ITEMS[item]:
        return 13
    return 0


def moment_key(value):
    return value.value if isinstance(value, xmlrpc.client.DateTime) else str(value)


def remember_topup(gateway, s, serial):
    """A sale is found again by its request time, as the status check sends it."""
    with gateway.lock:
        gateway.topups[moment_key(s.get("TransactionDateTime"))] = serial


def topup_request(gateway, s, plain):
    code = topup_refusal(gateway, s, plain)
    if code:
        return [["ResponseCode", code]]
    serial = gateway.next_serial()
    remember_topup(gateway, s, serial)
    return [["ResponseCode", 0], ["TerminalBalance", gateway.charge(whole_amount(plain.get("Amount")))],
            ["ReferenceNo", "%012d" % serial], ["VoucherSN", "%016d" % (serial * 7919)]]


def token_request(gateway, s, plain):
    code = token_refusal(gateway, s, plain)
    if code:
        return [["ResponseCode", code]]
    serial = gateway.next_serial()
    remember_topup(gateway, s, serial)
    return [["ResponseCode", 0], ["TerminalBalance", gateway.charge(whole_amount(plain.get("Amount")))],
            ["ReferenceNo", "%012d" % serial], ["VoucherSN", "%016d" % (serial * 7919)],
            ["TokenSN", "VC%08d|PW%06d" % (serial, serial % 1000000)]]


def topup_inquiry(gateway, s, plain):
    if str(s.get("PIN", "")) != gateway.pin:
        return [["ResponseCode", 40]]
    with gateway.lock:
        serial = gateway.topups.get(moment_key(s.get("RefTransactionDateTime")))
        balance = "%d" % gateway.balance
    return [["ResponseCode", 0], ["TerminalBalance", balance],
            ["RefReferenceNo", "%012d" % serial if serial else ""],
            ["RefVoucherSN", "%016d" % (serial * 7919) if serial else ""],
            ["RefStatus", "SUCCEED" if serial else "NOT FOUND"]]


def balance_inquiry(gateway, s, plain):
    if gateway.pin_refused(plain):
        return [["ResponseCode", "40"], ["TerminalBalance", ""]]
    with gateway.lock:
        return [["ResponseCode", "0"], ["TerminalBalance", "%d" % gateway.balance]]


def login_client(gateway, s, plain):
    if gateway.pin_refused(plain) or not plain.get("FirstName"):
        return [["ResponseCode", 40]]
    with gateway.lock:
        return [["ResponseCode", 0], ["TerminalBalance", "%d" % gateway.balance]]


METHODS = {
    "presentmentInquiry": presentment_inquiry,
    "paymentRequest": payment_request,
    "topupRequest": topup_request,
    "tokenRequest": token_request,
    "topupInquiry": topup_inquiry,
    "balanceInquiry": balance_inquiry,
    "loginClient": login_client,
}

# The methods whose accepted request is a sale or payment the gateway carries out.
SETTLING = ("paymentRequest", "topupRequest", "tokenRequest")


# --- wire ------------------------------------------------------------------------------------------
def wire_value(value):
    if isinstance(value, dict) and "double" in value:
        return float(value["double"])
    if isinstance(value, dict) and "int" in value:
        return int(value["int"])
    return value


def struct_of(members):
    """A struct whose members go on the wire in the order given (dicts keep insertion order)."""
    return dict((name, wire_value(value)) for name, value in members)


def json_safe(value):
    if isinstance(value, xmlrpc.client.DateTime):
        return {"datetime": value.value}
    if isinstance(value, (str, int, float, bool)) or value is None:
        return value
    return str(value)


class Handler(SimpleXMLRPCRequestHandler):
    rpc_paths = (PATH,)
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("gateway: " + (fmt % args) + "\n")

    def do_POST(self):
        if self.path != PATH:
            self.report_404()
            return
        length = int(self.headers.get("content-length", "0"))
        body = self.rfile.read(length)
        gateway = self.server.gateway
        try:
            params, method = xmlrpc.client.loads(body)
        except Exception as error:  # a request that is no XML-RPC call
            self.send_body(xmlrpc.client.dumps(xmlrpc.client.Fault(-32700, "parse error: %s" % error),
                                               methodresponse=True))
            return
        short = method.split(".", 1)[1] if method.startswith("KavraGateway.") else method
        struct = params[0] if len(params) == 1 and isinstance(params[0], dict) else {}
        plain = gateway.decipher(short, struct)
        problems = gateway.check_request(short, struct, plain)
        entry = gateway.record(method, [[name, json_safe(value)] for name, value in struct.items()], plain, problems)
        script = gateway.next_script(short)
        if script and script.get("delay"):
            time.sleep(float(script["delay"]))
        try:
            if script is None or script.get("kind") in ("catalogue", "cut"):
                self.answer_catalogue(gateway, short, struct, plain, script or {}, entry)
            else:
                if script.get("acted"):
                    self.act(gateway, short, struct, plain, entry)
                self.answer_scripted(script)
        except (BrokenPipeError, ConnectionResetError):
            pass
        except Exception as error:
            self.send_body(xmlrpc.client.dumps(xmlrpc.client.Fault(-32500, "simulator error: %s" % error),
                                               methodresponse=True))

    @staticmethod
    def act(gateway, method, struct, plain, entry):
        """Carries out the request as its usual answer would; the members of that answer, or None."""
        if method not in METHODS or len(struct) == 0:
            return None
        members = METHODS[method](gateway, struct, plain)
        settles = ["_settles", True] in members
        for name, value in members:
            if name == "_bills" and members[0] == ["ResponseCode", 0]:
                entry["bills"] = value
        members = [m for m in members if m[0] not in ("_settles", "_bills")]
        if method in SETTLING and members[0] == ["ResponseCode", 0] and (settles or method != "paymentRequest"
                                                                         or not is_prepaid_purchase(gateway, struct)):
            gateway.settle(entry)
        return members

    def answer_catalogue(self, gateway, method, struct, plain, script, entry):
        members = self.act(gateway, method, struct, plain, entry)
        if members is None:
            self.send_body(xmlrpc.client.dumps(xmlrpc.client.Fault(-32601, "unknown method %s" % method),
                                               methodresponse=True))
            return
        if script.get("hold"):
            time.sleep(float(script["hold"]))
        changes = script.get("set", {})
        drop = set(script.get("drop", []))
        members = [[n, changes.get(n, v)] for n, v in members if n not in drop]
        members += [[n, v] for n, v in changes.items() if n not in {m[0] for m in members} and n not in drop]
        text = xmlrpc.client.dumps((struct_of(members),), methodresponse=True, allow_none=False)
        if script.get("kind") == "cut":
            self.send_cut_body(text, script.get("keep"))
        else:
            self.send_body(text)

    def answer_scripted(self, script):
        kind = script.get("kind")
        if kind == "struct":
            self.send_body(xmlrpc.client.dumps((struct_of(script.get("members", [])),), methodresponse=True))
        elif kind == "params":
            values = tuple(wire_value(v) for v in script.get("values", []))
            body = xmlrpc.client.dumps(values, methodresponse=False)
            self.send_body("<?xml version='1.0'?>\n<methodResponse>\n" + body + "</methodResponse>\n")
        elif kind == "fault":
            self.send_body(xmlrpc.client.dumps(xmlrpc.client.Fault(int(script.get("code", 1)),
                                                                   script.get("string", "fault")),
                                               methodresponse=True))
        elif kind == "http_error":
            self.send_body("", status=int(script.get("status", 500)), reason=script.get("reason"))
        elif kind == "raw":
            self.send_body(script.get("body", ""))
        elif kind == "close":
            self.close_connection = True
            self.connection.shutdown(2)
        else:
            self.send_body("", status=500, reason="Unknown script kind")

    def send_body(self, text, status=200, reason=None):
        data = text.encode("utf-8")
        self.send_headers(len(data), status, reason)
        self.wfile.write(data)
        self.wfile.flush()

    def send_cut_body(self, text, keep):
        """The headers announce the whole body; part of it is sent and the connection dropped."""
        data = text.encode("utf-8")
        keep = len(data) // 2 if keep is None else max(0, min(int(keep), len(data) - 1))
        self.send_headers(len(data))
        self.wfile.write(data[:keep])
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)

    def send_headers(self, length, status=200, reason=None):
        self.send_response(status, reason)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(length))
        self.end_headers()


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    global PLN_FEE_PER_MONTH
    parser = argparse.ArgumentParser(description="KavraGateway simulator on 127.0.0.1")
    parser.add_argument("--port", type=int, required=True, help="port to listen on; 0 takes a free one")
    parser.add_argument("--terminal-key", default=os.environ.get("KAVRA_TERMINAL_KEY", ""),
                        help="the terminal key as hex text (default: $KAVRA_TERMINAL_KEY)")
    parser.add_argument("--pin", default="123456", help="the transaction PIN the gateway accepts")
    parser.add_argument("--balance", type=int, default=5000000, help="the terminal's deposit in rupiah")
    parser.add_argument("--postpaid-fee", type=int, default=PLN_FEE_PER_MONTH,
                        help="bank fee of one month of a postpaid electricity bill, in rupiah")
    parser.add_argument("--control", action="store_true", help="take JSON commands on standard input")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    if not args.terminal_key:
        parser.error("--terminal-key (or KAVRA_TERMINAL_KEY) is needed to decipher the requests")
    PLN_FEE_PER_MONTH = args.postpaid_fee

    server = Server(("127.0.0.1", args.port), Handler)
    server.gateway = Gateway(args.terminal_key, args.pin, args.balance)
    server.verbose = args.verbose
    server.logRequests = args.verbose
    print("LISTENING %d" % server.server_address[1], flush=True)
    if not args.control:
        # On its own (the demo) the simulator keeps what it settled, as a gateway does; the tests,
        # which pay one customer many times, ask for it with the paid_bills command.
        server.gateway.bills_stay_paid = True
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
        return
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    for line in sys.stdin:
        if not line.strip():
            continue
        try:
            reply = server.gateway.command(line)
        except Exception as error:
            reply = {"ok": False, "error": str(error)}
        print(json.dumps(reply), flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
