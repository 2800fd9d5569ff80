#!/usr/bin/env python3
"""Writes the golden line-printer files of the postpaid electricity copies, straight from the
statement tables of the two layouts (wide and narrow), for the fixture of PostpaidCopiesTest:
log id 123, a 30-character name, a 32-character switching reference, a total of six digits
(three blanks before the amounts), months still owed 0 and 2."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from lpt_port import SI, DC2, BOLD_ON, BOLD_OFF, Port, Tab, spacing


V = dict(
    idpel="531234567890",
    name="BUDI UJICOBA CONTOH SAMPEL    ",
    tariff="R1/1300",
    period="202601",
    meter="00012345-00012678",
    nonsub="0",
    bill="150,000",
    srrn="0SPE21ABCDEF0123456789ABCDEF0123",
    pad="   ",
    fee="2,500",
    total="152,500",
    web="www.info.test",
    hub="PLN123",
    tid="T0001",
    date="15-01-26",
    time="10:20:30",
    outlet="TOKO MAJU",
)


def wide(arrears):
    p, v = Port(), V
    s = p.statement
    trace = lambda last: [" 123", "/", v["tid"], "/", v["date"], "/", v["time"], "/", last]
    s([spacing(5)])
    s([DC2, BOLD_ON, "PEMBAYARAN TAGIHAN PLN            STRUK PEMBAYARAN TAGIHAN LISTRIK"])
    s([SI, BOLD_OFF, "(copy struk)", Tab(50), "(copy struk)"])
    s([spacing(7)])
    s([SI, "IDPEL        ", ": ", v["idpel"], Tab(48), "IDPEL        ", ": ", v["idpel"], Tab(95), "BL/TH        ", ": ", v["period"]])
    s([spacing(6)])
    s([SI, "NAMA         ", ": ", v["name"], Tab(48), "NAMA         ", ": ", v["name"], Tab(95), "STANDMETER   ", ": ", v["meter"]])
    s([spacing(6)])
    s([SI, "TARIF/DAYA   ", ": ", v["tariff"], "VA", Tab(48), "TARIF/DAYA   ", ": ", v["tariff"], "VA", Tab(95), "NON SUBSIDI  ", ": Rp ", v["nonsub"]])
    s([spacing(6)])
    s([SI, "RP TAG PLN   ", ": ", "Rp ", v["pad"], v["bill"], ",-", Tab(48), "RP TAG PLN   ", ": ", "Rp ", v["pad"], v["bill"], ",-"])
    s([spacing(6)])
    s([SI, "AJ REF       ", ": ", v["srrn"], Tab(48), "AJ REF       ", ": ", v["srrn"]])
    s([spacing(6)])
    s([SI, "BL/TH        ", ": ", v["period"], Tab(51), "PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan. "])
    s([spacing(6)])
    s([SI, "ADMIN BANK   ", ": Rp ", v["pad"], v["fee"], ",-", Tab(48), "ADMIN BANK   ", ": Rp ", v["pad"], v["fee"], ",-"])
    s([spacing(6)])
    s([SI, "TOTAL BAYAR  ", ": Rp ", v["pad"], v["total"], ",-", Tab(48), "TOTAL BAYAR  ", ": Rp ", v["pad"], v["total"], ",-"])
    s([spacing(6)])
    if arrears > 0:
        s([SI, " ", BOLD_OFF, Tab(64), "Anda masih memiliki sisa tunggakan ", str(arrears), " bulan"])
    else:
        s([SI, " "])
    s([spacing(6)])
    s([SI, Tab(25), " " * 46, "Info lebih lanjut silahkan akses"])
    s([spacing(6)])
    s([SI, Tab(25), " " * 47, v["web"], " atau kantor PLN"])
    s([spacing(6)])
    s([SI, Tab(30), " " * 44, "INFORMASI HUB:", v["hub"]])
    s([spacing(4)])
    s(trace("PC-Kavra") + [Tab(46)] + trace(v["outlet"]))
    s([spacing(8)])
    s([])
    s([spacing(6)])
    s([])
    return p.out


def narrow(arrears):
    p, v = Port(), V
    s = p.statement

    def line(items, units=6):
        s(items, end=False)
        s([spacing(units)])

    s([spacing(2)], end=False)
    line([DC2, BOLD_ON, " PEMBAYARAN TAGIHAN PLN "])
    line([SI, BOLD_OFF, "(copy struk)"])
    line([SI, "IDPEL        ", ": ", v["idpel"]])
    line([SI, "NAMA         ", ": ", v["name"].strip()])
    line([SI, "TARIF/DAYA   ", ": ", v["tariff"], "VA"])
    line([SI, "BL/TH        ", ": ", v["period"]])
    line([SI, "STANDMETER   ", ": ", v["meter"]])
    line([SI, "NON SUBSIDI  ", ": ", "Rp ", v["pad"], v["nonsub"]])
    line([SI, "RP TAG PLN   ", ": ", "Rp ", v["pad"], v["bill"], ",-"])
    line([SI, "AJ REF   ", ": ", v["srrn"].strip()])
    s([spacing(6)])
    s([spacing(6)])
    line([SI, "PLN menyatakan struk ini sebagai bukti  "])
    line([SI, "Pembayaran yang sah, mohon disimpan "])
    s([spacing(6)])
    line([SI, "ADMIN BANK   ", ": Rp ", v["pad"], v["fee"], ",-"])
    line([SI, "TOTAL BAYAR  ", ": Rp ", v["pad"], v["total"], ",-"])
    if arrears > 0:
        line([SI, " ", BOLD_OFF, Tab(64), "Anda masih memiliki sisa tunggakan ", str(arrears), " bulan"])
    else:
        s([SI, " "])
        s([spacing(6)])
    line([SI, "Info lebih lanjut silahkan akses"])
    line([SI, v["web"], " atau kantor PLN"])
    line([SI, "INFORMASI HUB:", v["hub"]], 4)
    line(["123", "/", v["tid"], "/", v["date"], "/", v["time"], "/", "PC-Kavra"], 8)
    s([])
    for _ in range(4):
        s([spacing(6)])
        s([])
    return p.out


here = os.path.dirname(os.path.abspath(__file__))
for name, data in [("postpaid_wide.prn", wide(0)), ("postpaid_wide_arrears2.prn", wide(2)),
                   ("postpaid_narrow.prn", narrow(0)), ("postpaid_narrow_arrears2.prn", narrow(2))]:
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
