#!/usr/bin/env python3
"""Writes the golden line-printer files of the prepaid electricity token receipts printed at the sale
(wide and narrow), straight from the statement tables of the layouts, for the fixture of
PrepaidCopyTest (the copies' fixture: trace number 1234 in place of the log id, the same request
time), and checks that the same tables with the copy's forms give the copies' golden files byte for
byte, so the two families differ only where the tables say:

- wide: no mark line; the date "dd-mm-yyyy"; a zero PPj in hundredths after 10 blanks; a zero kWh
  of whole units after 12 blanks and without SI and ESC F;
- narrow: a first feed line; no mark; the same PPj; an ANGSURAN of whole units ended before its
  spacing line; a JML KWH of whole units as " 0" ended before its spacing line, or any other value
  followed by the spacing on its own line.

Cases: every minor digit "2" (first), every digit "0" with zero amounts (zero), whole units with
other amounts (whole), and an instalment in hundredths (instalment)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from lpt_port import SI, DC2, BOLD_ON, BOLD_OFF, Port, Tab, spacing

MARK = "(copy Struk)"
BASE = dict(meter="12345678901", name="BUDI UJICOBA             ", tariff="R1  ", power=1300,
            aj="AJ0123456789ABCDEF0123456789ABCD", token="12345678901234567890",
            info="Informasi Hubungi Call Center 123", phone="021123456",
            stamp=600000, vat=15000, ppj=0, inst=0, pp=20000, kwh=3250, paid=21600, fee=1600,
            trace=1234, tid="T0001", outlet="TOKO MAJU", minors="2")


def group(v):
    return f"{int(v):,}"


def group2(v):
    return f"{v:,.2f}"


def hund(v, grouped=True, sign=False):
    whole = f"{v // 100:,}" if grouped else str(v // 100)
    return (" " if sign else "") + whole + "." + f"{v % 100:02d}"


def pad(t):
    return " " * (14 - len(t) if 1 <= len(t) <= 13 else 0)


def tax(m, v):
    if m == "2":
        return " 0.00" if v == 0 else hund(v)
    return "0" if v == 0 else group(v)


def instalment(m, v):
    return " 0" if m != "2" and v == 0 else tax(m, v)


def instalment_label(m, v):
    if m == "2":
        return "ANGSURAN    " + " : Rp.  " if v == 0 else "ANGSURAN   " + " : Rp."
    return "ANGSURAN   " + " : Rp.  "


def power(m, v):
    return hund(v) if m == "2" else group(v)


def ppj_pad(first, m, v, text):
    return pad("0.00") if first and m == "2" and v == 0 else pad(text)


def wide(v, first):
    p, m = Port(), v["minors"]
    s = p.statement
    date = "05-01-2026" if first else "05-Jan-2026"
    trace = f" {v['trace']}/{v['tid']}/{date}/10:20:30"
    tp = v["tariff"] + "/" + str(v["power"]) + " VA"
    groups = " ".join(v["token"][i:i + 4] for i in range(0, 20, 4))
    admin = group2(v["fee"]) if m == "2" else group(v["fee"])
    stamp, vat, ppj = tax(m, v["stamp"]), tax(m, v["vat"]), tax(m, v["ppj"])
    inst = instalment(m, v["inst"])
    pp_pad = pad(power(m, v["pp"]))
    s([spacing(5)])
    s([SI, BOLD_ON, "PEMBELIAN LISTRIK PRABAYAR", DC2, Tab(40), "STRUK PEMBELIAN LISTRIK PRABAYAR"])
    s([SI, BOLD_OFF] if first else [SI, BOLD_OFF, MARK + " " * 35 + MARK])
    s([spacing(6)])
    s([SI, "NO METER     ", ": ", v["meter"], Tab(48), "NO METER     ", ": ", SI, v["meter"], Tab(104), SI,
       " ADMIN BANK  ", ": Rp.", pad(admin), admin])
    s([spacing(5)])
    s([SI, "NAMA         ", ": ", v["name"], Tab(48), "NAMA         ", ": ", v["name"], Tab(105), "METERAI     ",
       ": Rp.", pad(stamp), stamp])
    s([spacing(5)])
    s([SI, "TARIF/DAYA   ", ": ", tp, Tab(48), "TARIF/DAYA   ", ": ", tp, Tab(105), "PPn         ", ": Rp.",
       pad(vat), vat])
    s([spacing(5)])
    s([SI, "AJ REF       ", ": ", v["aj"], Tab(48), "AJ REF       ", ": ", v["aj"], Tab(105), "PPj         ",
       ": Rp.", ppj_pad(first, m, v["ppj"], ppj), ppj])
    s([spacing(5)])
    s([SI, "ADMIN BANK   ", ": Rp.  ", pad(admin), group2(v["fee"]), Tab(104), SI, BOLD_OFF, " ANGSURAN   ",
       " : Rp.", pad(inst), inst])
    s([spacing(5)])
    s([SI, "METERAI      ", ": Rp.  ", pad(stamp), stamp, Tab(48), "RP BAYAR    ", " : RP.  ", SI,
       group(v["paid"]) + ".00", Tab(104), SI, " RP TOKEN    ", ": Rp.", pp_pad, power(m, v["pp"])])
    s([spacing(5)])
    s([SI, "PPn          ", ": Rp.  ", pad(vat), vat])
    s([spacing(5)])
    s([SI, "PPj          ", ": Rp.  ", ppj_pad(first, m, v["ppj"], ppj), ppj])
    s([spacing(5)])
    s([SI, instalment_label(m, v["inst"]), pad(inst), inst])
    s([spacing(5)])
    stub = [SI, "RP TOKEN     ", ": Rp.  ", pp_pad, power(m, v["pp"]), Tab(103)]
    if m == "2":
        kwh = hund(v["kwh"], grouped=False, sign=True)
        s(stub + [SI, BOLD_OFF, "  JML KWH     ", ":    ", pad(kwh), kwh])
    elif v["kwh"] == 0 and first:
        s(stub + ["  JML KWH     ", ":    ", pad(" 0"), "0"])
    else:
        kwh = "0" if v["kwh"] == 0 else group(v["kwh"])
        s(stub + [SI, BOLD_OFF, "  JML KWH     ", ":    ", pad(kwh), kwh])
    s([spacing(5)])
    paid = group2(v["paid"]) if m == "2" else group(v["paid"])
    s([SI, "RP BAYAR     ", ": Rp.  ", pad(paid), paid, Tab(48), DC2, BOLD_ON, "TOKEN : ", groups])
    s([spacing(5)])
    s([SI, BOLD_OFF, "TOKEN        ", ": ", groups])
    s([spacing(5)])
    s([SI, Tab(90), "TERIMA KASIH"])
    s([spacing(5)])
    s([SI, Tab(30), " " * 50, v["info"]])
    s([spacing(5)])
    s([SI, Tab(35), " " * 48, "INFORMASI HUB: ", v["phone"]])
    s([spacing(5)])
    s([trace + "/PC-Kavra", Tab(47), trace + "/" + v["outlet"]])
    for _ in range(2):
        s([spacing(5)])
        s([])
    return p.out


def narrow(v, first):
    p, m = Port(), v["minors"]
    s = p.statement
    tail = spacing(5)
    groups = " ".join(v["token"][i:i + 4] for i in range(0, 20, 4))
    admin = group2(v["fee"]) if m == "2" else group(v["fee"])
    paid = group2(v["paid"]) if m == "2" else group(v["paid"])
    stamp, vat, ppj = tax(m, v["stamp"]), tax(m, v["vat"]), tax(m, v["ppj"])
    inst = instalment(m, v["inst"])
    amount = lambda label, blanks, text: s([SI, label, ": Rp.  ", blanks, text, tail])
    if first:
        s([spacing(5)])
    s([SI, BOLD_ON, " PEMBELIAN LISTRIK PRABAYAR", SI, BOLD_OFF, "" if first else MARK])
    s([spacing(6)])
    s([SI, "NO METER     ", ": ", v["meter"], tail])
    s([SI, "NAMA         ", ": ", v["name"], tail])
    s([SI, "TARIF/DAYA   ", ": ", v["tariff"] + "/" + str(v["power"]) + " VA", tail])
    s([SI, "AJ REF    ", ": ", v["aj"].strip(), tail])
    amount("RP BAYAR     ", pad(paid), paid)
    amount("ADMIN BANK   ", pad(admin), group2(v["fee"]))
    amount("METERAI      ", pad(stamp), stamp)
    amount("PPn          ", pad(vat), vat)
    amount("PPj          ", ppj_pad(first, m, v["ppj"], ppj), ppj)
    if first and m != "2":
        s([SI, instalment_label(m, v["inst"]), pad(inst), inst])
        s([tail])
    else:
        s([SI, instalment_label(m, v["inst"]), pad(inst), inst, tail])
    amount("RP TOKEN     ", pad(power(m, v["pp"])), power(m, v["pp"]))
    if m == "2":
        kwh = hund(v["kwh"], grouped=False, sign=True)
        s([SI, "JML KWH      ", ":      ", pad(kwh), kwh])
        s([tail])
    elif first and v["kwh"] != 0:
        kwh = group(v["kwh"])
        s([SI, "JML KWH      ", ":     ", pad(kwh), kwh, tail])
    else:
        kwh = (" 0" if first else "0") if v["kwh"] == 0 else group(v["kwh"])
        s([SI, "JML KWH      ", ":     ", pad(kwh), kwh])
        s([tail])
    s([SI, BOLD_OFF, "TOKEN        ", ": ", groups, tail])
    s([tail])
    s([SI, Tab(8), "TERIMA KASIH", tail])
    s([SI, v["info"], tail])
    s([SI, Tab(5), "INFORMASI HUB: ", v["phone"], tail])
    s([f"{v['trace']}/{v['tid']}/05-01-2026/10:20:30/PC-Kavra", tail])
    s([])
    for _ in range(4):
        s([tail])
        s([])
    return p.out


CASES = {
    "first": dict(BASE),
    "zero": dict(BASE, minors="0", stamp=0, vat=0, ppj=0, inst=0, kwh=0),
    "whole": dict(BASE, minors="0", inst=150000, kwh=1500),
    "instalment": dict(BASE, inst=250000),
}


def main():
    def read(name):
        with open(os.path.join(HERE, name), "rb") as f:
            return f.read()

    # The copies' tables are the same tables: they give the copies' golden files.
    assert wide(BASE, first=False) == read("prepaid_wide.prn")
    assert narrow(BASE, first=False) == read("prepaid_narrow.prn")
    assert narrow(dict(BASE, minors="0", stamp=0), first=False) == read("prepaid_narrow_whole.prn")
    for name, values in CASES.items():
        for layout, write in (("wide", wide), ("narrow", narrow)):
            suffix = "" if name == "first" else "_" + name
            with open(os.path.join(HERE, f"prepaid_first_{layout}{suffix}.prn"), "wb") as f:
                f.write(write(values, first=True))


if __name__ == "__main__":
    main()
