// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/schet.h"

#include "calc/number_text.h"

#include <cmath>
#include <limits>

namespace calc {
namespace {

// Computes the transformer's figures in one straight pass, later steps building on the unrounded
// results of earlier ones. An input that cannot be read becomes NaN, which arithmetic carries into
// whatever depends on it, while independent results still come out. The order matters most where
// the primary current is read back from the power field, which has to be written before that.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double numberOr(const std::optional<double>& number) { return number.value_or(kNoValue); }

// A mains voltage that is no positive finite number yields no primary values; NaN carries
// that through the steps that use it and leaves their fields empty.
double usableMains(const Value& mains, std::string_view decimalSeparator)
{
    const double volts = numberOr(NumberOf(mains, decimalSeparator));
    // Refusing zero also keeps the later division by the mains voltage from giving infinity.
    return std::isfinite(volts) && volts > 0 ? volts : kNoValue;
}

} // namespace

void Schet(FormValues& values, FieldTexts& fields, const DecimalSeparators& separators)
{
    // Rounding happens only in the text; the stored values keep full precision.
    const auto show = [&](Field field, double value, Pattern pattern) {
        fields.SetText(field, NumberToText(value, pattern, separators.written));
    };

    values.U_Nagr = fields.Text(Field::U_Nagr_Disp1);
    // The field holds milliamperes: "100" becomes 0.1 A.
    const double iNagr = numberOr(TextToNumber(fields.Text(Field::I_Nagr_Disp1), separators.read)) / 1000.0;
    values.I_Nagr = iNagr;

    const double uii = numberOr(NumberOf(values.U_Nagr, separators.read))
        * numberOr(NumberOf(values.K_Nagr, separators.read));
    values.U_ii = uii;
    show(Field::U_ii_Disp1, uii, Pattern::Hundredths);

    const double iii = iNagr * 1.5;
    values.I_ii = iii;
    show(Field::I_ii1_Disp, iii, Pattern::Hundredths);

    const double pii = iii * uii;
    values.P_ii = pii;
    show(Field::P_ii1_Disp, pii, Pattern::Tenths);

    const double pTrans = pii * 1.25;
    values.P_Trans = pTrans;
    show(Field::P_Trans_Disp, pTrans, Pattern::Tenths);

    // The primary current rests on the power as shown, not on the unrounded one.
    const double mains = usableMains(values.U_i, separators.read);
    // Parses what `show` wrote just above, so a NaN power, shown as an empty text, comes back as
    // NaN. The text was written with `separators.written` but is read with `separators.read`; the
    // parser takes a point or comma whatever the separator.
    const double ii = numberOr(TextToNumber(fields.Text(Field::P_Trans_Disp), separators.read)) / mains;
    values.I_i = ii;
    show(Field::I_i_Disp, ii, Pattern::Hundredths);

    const double sSerd = std::sqrt(pTrans) * 1.3;
    values.S_Serd = sSerd;
    show(Field::S_Serd_Disp, sSerd, Pattern::Tenths);

    // Without a usable mains voltage this is NaN, whereas the secondary count below does not use
    // the mains and is still shown.
    const double wi = (50 * mains) / sSerd;
    values.W_i = wi;
    show(Field::W_i_Disp, wi, Pattern::Whole);

    const double wii = (55 * uii) / sSerd;
    values.W_ii = wii;
    show(Field::W_ii_Disp1, wii, Pattern::Whole);

    const double di = std::sqrt(1000 * ii) * 0.02;
    values.D_i = di;
    show(Field::D_i_Disp, di, Pattern::Hundredths);

    // The factor 1000 turns amperes back into milliamperes: a 100 mA load gives 0.15 A here, so
    // sqrt(150) * 0.02 is about 0.245.
    const double dii = std::sqrt(1000 * iii) * 0.02;
    show(Field::D_ii_Disp1, dii, Pattern::Hundredths);

    const double sWind = (50 * pTrans) / 100;
    values.S_Wind = sWind;
    show(Field::S_Wind_Disp, sWind, Pattern::Tenths);
}

} // namespace calc
