#!/usr/bin/env python3
"""Writes the golden line-printer files of the main window's first prints after a payment of its
bill panel, straight from the written layouts (row tables and step lists), for the fixtures of
BillReceiptLptTest:

- postpaid electricity, wide and narrow: one month without arrears, and two months with three
  months outstanding (arrears 2, then 1); totals of six and seven digits (3 and 5 blanks);
- the message receipts: TEL wide and narrow, PGN and NPLN wide and narrow, SUF and ADR two
  copies, from the same receipt texts as the copies' golden files (tests/translog/golden)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from lpt_port import SI, DC2, DC3, BOLD_ON, BOLD_OFF, Port, Tab, spacing


# ---- postpaid electricity (one job per month; the file holds the months one after the other) ----

COMMON = dict(idpel="531234567890", name="BUDI UJICOBA", tariff="R1/1300", nonsub="0",
              srrn="0SPE21ABCDEF0123456789ABCDEF0123", fee="2,500", web="www.info.test",
              hub="123", tid="T0001", date="15-01-2026", time="10:20:30", outlet="TOKO MAJU")
MONTHS = [dict(month="Jan26", meter="00012345-00012678", bill="150,000", pad="   ", total="152,500"),
          dict(month="Feb26", meter="00012678-00013001", bill="1,234,567", pad="     ", total="1,237,067")]


def postpaid_wide(p, v, arrears):
    s = p.statement
    trace = lambda last: [" 7", "/", v["tid"], "/", v["date"], "/", v["time"], "/", last]
    s([DC2, BOLD_ON, "PEMBAYARAN TAGIHAN PLN            STRUK PEMBAYARAN TAGIHAN LISTRIK"])  # W1
    s([SI, BOLD_OFF])                                                                            # W2
    s([spacing(7)])
    both = lambda items, after=[]: s([SI] + items + [Tab(48)] + items + after)
    both(["IDPEL        ", ": ", v["idpel"]], [Tab(95), "BL/TH        ", ": ", v["month"]])
    s([spacing(6)])
    both(["NAMA         ", ": ", v["name"]], [Tab(95), "STANDMETER   ", ": ", v["meter"]])
    s([spacing(6)])
    both(["TARIF/DAYA   ", ": ", v["tariff"], "VA"], [Tab(95), "NON SUBSIDI  ", ": Rp ", v["nonsub"]])
    s([spacing(6)])
    both(["RP TAG PLN   ", ": ", "Rp ", v["pad"], v["bill"], ",-"])
    s([spacing(6)])
    both(["AJ REF       ", ": ", v["srrn"]])
    s([spacing(6)])
    s([SI, "BL/TH        ", ": ", v["month"], Tab(51), "PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan. "])
    s([spacing(6)])
    both(["ADMIN BANK   ", ": Rp ", v["pad"], v["fee"], ",-"])
    s([spacing(6)])
    both(["TOTAL BAYAR  ", ": Rp ", v["pad"], v["total"], ",-"])
    if arrears > 0:
        s([spacing(6)])
        s([SI, " ", BOLD_OFF, Tab(64), "    Anda masih memiliki sisa tunggakan ", str(arrears), " bulan"])
    else:
        s([spacing(6)])
        s([SI, " "])
    s([spacing(6)])
    s([SI, Tab(25), " " * 46, "Info lebih lanjut silahkan akses"])
    s([spacing(6)])
    s([SI, Tab(25), " " * 47, v["web"], " atau kantor PLN"])
    s([spacing(6)])
    s([SI, Tab(30), " " * 43, "INFORMASI HUB:", v["hub"]])
    s([spacing(4)])
    s(trace("PC-Kavra") + [Tab(46)] + trace(v["outlet"]))
    s([spacing(8)])
    s([])
    s([spacing(6)])
    s([])


def postpaid_narrow(p, v, arrears):
    s = p.statement

    def row(items, units=6):
        s(items + [spacing(units)])

    s([spacing(2), DC3, BOLD_ON, " PEMBAYARAN TAGIHAN PLN ", SI, BOLD_OFF])  # N1
    s([spacing(7)])
    row([SI, "IDPEL        ", ": ", v["idpel"]])
    row([SI, "NAMA         ", ": ", v["name"]])
    row([SI, "TARIF/DAYA   ", ": ", v["tariff"], "VA"])
    row([SI, "BL/TH        ", ": ", v["month"]])
    row([SI, "STANDMETER   ", ": ", v["meter"]])
    row([SI, "NON SUBSIDI  ", ": ", "Rp ", v["pad"], v["nonsub"]])
    row([SI, "RP TAG PLN   ", ": ", "Rp ", v["pad"], v["bill"], ",-"])
    row([SI, "AJ REF    ", ": ", v["srrn"]])
    s([spacing(6)])
    s([SI, "PLN menyatakan struk ini sebagai bukti  ", spacing(6), SI, "Pembayaran yang sah, mohon disimpan ", spacing(6)])
    s([spacing(2)])
    row([SI, "ADMIN BANK   ", ": Rp ", v["pad"], v["fee"], ",-"])
    row([SI, "TOTAL BAYAR  ", ": Rp ", v["pad"], v["total"], ",-"])
    if arrears > 0:
        s([spacing(6)])
        row([SI, "  Anda masih memiliki"])
        s([SI, "sisa tunggakan ", str(arrears), " bulan "])
    else:
        s([spacing(6)])
        s([SI, " "])
    s([spacing(6)])
    row([SI, "Info lebih lanjut silahkan akses"], 4)
    row([SI, v["web"], " atau kantor PLN"], 12)
    row([SI, "INFORMASI HUB:", v["hub"]], 0)
    row(["7", "/", v["tid"], "/", v["date"], "/", v["time"], "/", "PC-Kavra"], 4)
    s([])
    for _ in range(4):
        s([spacing(6)])
        s([])


def postpaid(layout, months, outstanding):
    p = Port()
    for m in range(1, months + 1):
        layout(p, dict(COMMON, **MONTHS[m - 1]), outstanding - m)
    return p.out


# ---- message receipts (16.201) ----

TEL = ["0003TELKOM PEMBAYARAN", "IDPEL : 0215551234", "NAMA  : BUDI UJICOBA", "TOTAL : RP. 150.000"]
PGN = ["03PGN GAS NEGARA", "IDPEL : 0400123", "PEMAKAIAN : 12 M3 JANUARI 2026 SAMPAI DENGAN FEBRUARI 2026 X",
       "TOTAL : RP. 75.000"]
NPLN = ["02PLN NON TAGLIS PEMBAYARAN BIAYA PASANG BARU", "NO REG : 5391234", "TOTAL  : RP. 1.250.000"]
SUF = ["0012  SUZUKI FINANCE", "NO KONTRAK : 77001", "ANGSURAN KE : 12"]
ADR = ["02ADIRA FINANCE", "NO KONTRAK : 88002", "ANGSURAN KE : 3"]
TRACE = "4321/T0001/15-Jan-26/10:20:30/TOKO MAJU"
SHORT_TRACE = "4321/T0001/15-Jan-26/10:20:30/"
BOLD_ON_MSG = DC2 + BOLD_ON   # "bold on": DC2, ESC "E"
BOLD_OFF_MSG = SI + BOLD_OFF  # "bold off": SI, ESC "F"


def wide(lines, start, member):
    p = Port()
    s = p.statement
    header, count = lines[0][start - 1:], len(lines) - 1
    s([spacing(5)])
    s([BOLD_ON_MSG, header, Tab(36), header])
    if member == "TEL":
        s([BOLD_OFF_MSG], end=False)
    else:
        s([BOLD_OFF_MSG])
    if member == "PGN":
        s([spacing(5)])
    for i in range(1, count + 1):
        s([spacing(6)])
        s([SI, lines[i], Tab(60), lines[i]])
    if member == "PGN":
        s([BOLD_OFF_MSG])
        s([spacing(6)])
    s([TRACE, Tab(60), TRACE])
    if member == "TEL":
        s([spacing(8)]); s([]); s([spacing(6)]); s([])
    elif member == "PGN":
        s([spacing(7)]); s([]); s([spacing(5)]); s([])
    else:
        s([spacing(7)]); s([]); s([spacing(3)]); s([])
    return p.out


def narrow(lines, start, member):
    p = Port()
    s = p.statement
    header, count = lines[0][start - 1:], len(lines) - 1
    s([spacing(5)])
    s([BOLD_ON_MSG, " ", header], end=False)
    if member == "TEL":
        s([BOLD_OFF_MSG], end=False)
    elif member == "PGN":
        s([BOLD_OFF_MSG])
        s([spacing(5)], end=False)
    else:
        s([spacing(5)], end=False)
    for i in range(1, count + 1):
        s([spacing(6)])
        s([SI, lines[i]], end=False)
    if member == "TEL":
        s([spacing(5)])
    else:
        s([BOLD_OFF_MSG])
        s([spacing(6)])
    s([TRACE], end=False)
    s([spacing(8 if member == "TEL" else 7)])
    s([])
    for _ in range(4 if member == "TEL" else 3):
        s([spacing(6 if member == "TEL" else 5)])
        s([])
    return p.out


def two_copies(lines, start):
    p = Port()
    s = p.statement
    header, count = lines[0][start - 1:].lstrip(" "), len(lines) - 1
    for _ in range(2):
        s([spacing(5)])
        s([BOLD_ON_MSG, header])
        s([BOLD_OFF_MSG], end=False)
        for i in range(1, count + 1):
            s([spacing(6)])
            s([SI, lines[i]])
        s([TRACE, Tab(50), SHORT_TRACE])
        s(["-" * 48 + "potong disini" + "-" * 54])
        s([spacing(8)]); s([])
        s([spacing(6)]); s([])
    return p.out


here = os.path.dirname(os.path.abspath(__file__))
files = [
    ("postpaid_wide_1.prn", postpaid(postpaid_wide, 1, 1)),
    ("postpaid_wide_2_arrears.prn", postpaid(postpaid_wide, 2, 3)),
    ("postpaid_narrow_1.prn", postpaid(postpaid_narrow, 1, 1)),
    ("postpaid_narrow_2_arrears.prn", postpaid(postpaid_narrow, 2, 3)),
    ("tel_wide.prn", wide(TEL, 5, "TEL")),
    ("tel_narrow.prn", narrow(TEL, 5, "TEL")),
    ("pgn_wide.prn", wide(PGN, 3, "PGN")),
    ("pgn_narrow.prn", narrow(PGN, 3, "PGN")),
    ("npln_wide.prn", wide(NPLN, 3, "NPLN")),
    ("npln_narrow.prn", narrow(NPLN, 3, "NPLN")),
    ("suf_two_copies.prn", two_copies(SUF, 5)),
    ("adr_two_copies.prn", two_copies(ADR, 3)),
]
for name, data in files:
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
