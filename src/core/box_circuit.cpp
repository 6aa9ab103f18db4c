// The evaluator of the box's circuit: the admittances of its parts, the
// nodal equations of its chambers, their solution, and the flows.
#include "core/box_circuit.h"

#include <cmath>
#include <utility>

#include "core/air.h"

namespace {

constexpr long double two_pi = 6.283185307179586476925286766559005768L;
constexpr long double distance = 1;  // [m] where the pressure is taken

bool finite_not_negative(double v) { return std::isfinite(v) && v >= 0; }
bool finite_positive(double v) { return std::isfinite(v) && v > 0; }
bool node_of(int node, std::size_t chambers) {
    return node == outside || (node >= 0 && static_cast<std::size_t>(node) < chambers);
}
bool chamber_of(int node, std::size_t chambers) { return node != outside && node_of(node, chambers); }
std::size_t index(int chamber) { return static_cast<std::size_t>(chamber); }

template <class T>
using Matrix = std::array<std::array<T, max_chambers>, max_chambers>;

// Solves a x = b for the first n rows by Gaussian elimination with partial
// pivoting; b becomes x. False where a pivot is 0 or not finite.
template <class T>
bool solve(Matrix<T>& a, std::array<T, max_chambers>& b, std::size_t n) {
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::norm(value_of(a[r][col])) > std::norm(value_of(a[pivot][col]))) pivot = r;
        const long double size = std::norm(value_of(a[pivot][col]));
        if (!(size > 0) || !std::isfinite(size)) return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const T factor = a[r][col] / a[col][col];
            for (std::size_t j = col + 1; j < n; ++j) a[r][j] -= factor * a[col][j];
            b[r] -= factor * b[col];
        }
    }
    for (std::size_t col = n; col-- > 0;) {
        for (std::size_t j = col + 1; j < n; ++j) b[col] -= a[col][j] * b[j];
        b[col] = b[col] / a[col][col];
    }
    return true;
}

// The admittances of the parts at s.
template <class T>
T compliance_admittance(const Chamber& c, const T& s) {
    const long double ca = c.compliance, rab = c.absorption;
    return s * ca / (T(1) + s * (ca * rab));
}
template <class T>
T vent_admittance(const Vent& v, const T& s) {
    const long double map = v.mass, rap = v.resistance;
    return T(1) / (s * map + T(rap));
}
template <class T>
T radiator_admittance(const Radiator& r, const T& s) {
    const long double m = r.mass, rr = r.resistance, c = r.compliance;
    return s * c / ((s * m + T(rr)) * (s * c) + T(1));
}

}  // namespace

bool box_well_formed(const Box& box) {
    const std::size_t n = box.chambers.size();
    if (n == 0 || n > max_chambers || box.vents.size() > max_vents || box.radiators.size() > max_radiators)
        return false;
    for (const Chamber& c : box.chambers)
        if (!finite_positive(c.compliance) || !(c.leak > 0) || !finite_not_negative(c.absorption)) return false;
    for (const Vent& v : box.vents)
        if (!chamber_of(v.chamber, n) || !finite_positive(v.mass) || !finite_not_negative(v.resistance) ||
            !finite_not_negative(v.area))
            return false;
    for (const Radiator& r : box.radiators)
        if (!chamber_of(r.chamber, n) || !finite_positive(r.mass) || !finite_not_negative(r.resistance) ||
            !finite_positive(r.compliance) || !finite_positive(r.area) || !finite_not_negative(r.xmax))
            return false;
    return node_of(box.cone_back, n) && node_of(box.cone_front, n) && box.cone_back != box.cone_front;
}

template <class T>
CircuitState<T> evaluate_circuit(const EquivalentDriver& d, const Box& box, const Drive& drive, const T& s) {
    CircuitState<T> st;
    if (!box_well_formed(box)) return st;
    const std::size_t n = box.chambers.size();
    Matrix<T> a{};
    std::array<T, max_chambers> b{};

    for (std::size_t k = 0; k < n; ++k) {
        const Chamber& c = box.chambers[k];
        a[k][k] += compliance_admittance(c, s) + T(1 / static_cast<long double>(c.leak));
    }
    for (const Vent& v : box.vents) a[index(v.chamber)][index(v.chamber)] += vent_admittance(v, s);
    for (const Radiator& r : box.radiators) a[index(r.chamber)][index(r.chamber)] += radiator_admittance(r, s);

    // The cone as a Norton source: J = Bl V Sd / (Bl^2 + Ze Zm) from its
    // back node to its front node, beside Y = Sd^2 Ze / (Bl^2 + Ze Zm).
    const long double bl = d.bl, sd = d.sd, v = drive.voltage;
    const T ze = T(static_cast<long double>(drive.series_resistance) + d.re) + s * static_cast<long double>(d.le);
    const T zm = s * static_cast<long double>(d.mms) + T(static_cast<long double>(d.rms)) +
                 T(1) / (s * static_cast<long double>(d.cms));
    const T inverse = T(1) / (T(bl * bl) + ze * zm);
    const T y = ze * inverse * (sd * sd);
    const T j = inverse * (bl * v * sd);
    const int back = box.cone_back, front = box.cone_front;
    if (back != outside) {
        a[index(back)][index(back)] += y;
        b[index(back)] -= j;
    }
    if (front != outside) {
        a[index(front)][index(front)] += y;
        b[index(front)] += j;
    }
    if (back != outside && front != outside) {
        a[index(back)][index(front)] -= y;
        a[index(front)][index(back)] -= y;
    }
    if (!solve(a, b, n)) return st;
    st.solved = true;

    auto pressure_at = [&](int node) { return node == outside ? T(0) : b[index(node)]; };
    T radiated = T(0);
    for (std::size_t k = 0; k < n; ++k) {
        st.chamber_pressure[k] = b[k];
        st.leak_flow[k] = b[k] * (1 / static_cast<long double>(box.chambers[k].leak));
        radiated += st.leak_flow[k];
    }
    for (std::size_t i = 0; i < box.vents.size(); ++i) {
        st.vent_flow[i] = b[index(box.vents[i].chamber)] * vent_admittance(box.vents[i], s);
        radiated += st.vent_flow[i];
    }
    for (std::size_t i = 0; i < box.radiators.size(); ++i) {
        st.radiator_flow[i] = b[index(box.radiators[i].chamber)] * radiator_admittance(box.radiators[i], s);
        radiated += st.radiator_flow[i];
    }
    st.cone_flow = j + y * (pressure_at(back) - pressure_at(front));
    if (front == outside) radiated += st.cone_flow;
    if (back == outside) radiated -= st.cone_flow;
    st.radiated_flow = radiated;
    st.pressure = s * radiated * (static_cast<long double>(air_density) / (two_pi * distance));
    st.current = (T(v) - st.cone_flow * (bl / sd)) / ze;
    return st;
}

template CircuitState<Complex> evaluate_circuit(const EquivalentDriver&, const Box&, const Drive&, const Complex&);
template CircuitState<ComplexDual> evaluate_circuit(const EquivalentDriver&, const Box&, const Drive&,
                                                    const ComplexDual&);
