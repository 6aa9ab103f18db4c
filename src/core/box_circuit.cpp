// The evaluator of the box's circuit: the admittances of its parts, the
// nodal equations of its chambers, their solution, and the flows.
#include "core/box_circuit.h"

#include <cmath>
#include <utility>

#include "core/air.h"

namespace {

bool finite_not_negative(double v) { return std::isfinite(v) && v >= 0; }
bool finite_positive(double v) { return std::isfinite(v) && v > 0; }
bool node_of(int node, std::size_t chambers) {
    return node == outside || (node >= 0 && static_cast<std::size_t>(node) < chambers);
}
bool chamber_of(int node, std::size_t chambers) { return node != outside && node_of(node, chambers); }
std::size_t index(int chamber) { return static_cast<std::size_t>(chamber); }

// The product of two of the circuit's numbers: the plain one on either
// kind (the general complex product's recovery of infinite and not-a-number
// parts, which a finite model never needs, is a call of its own on some
// libraries).
inline Complex times(const Complex& a, const Complex& b) { return product(a, b); }
inline ComplexDual times(const ComplexDual& a, const ComplexDual& b) { return a * b; }

template <class T, std::size_t N>
using Matrix = std::array<std::array<T, N>, N>;

// Solves a x = b by Gaussian elimination with partial pivoting; b becomes
// x. False where a pivot is 0 or not finite. The size is the box's count of
// chambers, known to the compiler, so that the loops unroll.
template <class T, std::size_t N>
bool solve(Matrix<T, N>& a, std::array<T, N>& b) {
    std::array<T, N> inverse_pivot;
    for (std::size_t col = 0; col < N; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < N; ++r)
            if (std::norm(value_of(a[r][col])) > std::norm(value_of(a[pivot][col]))) pivot = r;
        const long double size = std::norm(value_of(a[pivot][col]));
        if (!(size > 0) || !std::isfinite(size)) return false;
        if (pivot != col) {
            std::swap(a[col], a[pivot]);
            std::swap(b[col], b[pivot]);
        }
        inverse_pivot[col] = reciprocal(a[col][col]);
        for (std::size_t r = col + 1; r < N; ++r) {
            const T factor = times(a[r][col], inverse_pivot[col]);
            for (std::size_t j = col + 1; j < N; ++j) a[r][j] -= times(factor, a[col][j]);
            b[r] -= times(factor, b[col]);
        }
    }
    for (std::size_t col = N; col-- > 0;) {
        for (std::size_t j = col + 1; j < N; ++j) b[col] -= times(a[col][j], b[j]);
        b[col] = times(b[col], inverse_pivot[col]);
    }
    return true;
}

// The admittances of the parts at s.
template <class T>
T compliance_admittance(const Chamber& c, const T& s) {
    const long double ca = c.compliance, rab = c.absorption;
    return rab == 0 ? s * ca : times(s * ca, reciprocal(T(1) + s * (ca * rab)));
}
template <class T>
T vent_admittance(const Vent& v, const T& s) {
    const long double map = v.mass, rap = v.resistance;
    return reciprocal(s * map + T(rap));
}
template <class T>
T radiator_admittance(const Radiator& r, const T& s) {
    const long double m = r.mass, rr = r.resistance, c = r.compliance;
    return times(s * c, reciprocal(times(s * m + T(rr), s * c) + T(1)));
}

// The cone as a Norton source J from its back node to its front node,
// beside the admittance Y:
//   J = Bl V Sd / (Bl^2 + Ze Zm),  Y = Sd^2 Ze / (Bl^2 + Ze Zm),
// with Zm s Cms = s^2 Mms Cms + s Rms Cms + 1, so that one division, by
//   N = (Bl^2 + Ze Zm) s Cms,
// serves both, and the current (V - Bl Ud / Sd) / Ze, which is also
//   (V Zm s Cms - Bl Sd s Cms (p_back - p_front)) / N.
template <class T>
struct ConeBranch {
    T y, j;
    T s_cms, zm_s_cms, inverse_n;
};
// The coil's lossy inductance, s L2 R2 / (s L2 + R2) = R2 x / (1 + x) with
// x = s L2 / R2: s L2 far below R2 / L2, R2 far above.
template <class T>
T lossy_inductance(const EquivalentDriver& d, const T& s) {
    const long double r2 = d.r2;
    const T x = s * (static_cast<long double>(d.l2) / r2);
    return times(x, reciprocal(T(1) + x)) * r2;
}

template <class T>
ConeBranch<T> cone_branch(const EquivalentDriver& d, const Drive& drive, const T& s) {
    const long double bl = d.bl, sd = d.sd, v = drive.voltage, rms = d.rms, mms = d.mms, cms = d.cms;
    T ze = T(static_cast<long double>(drive.series_resistance) + d.re) + s * static_cast<long double>(d.le);
    if (d.l2 > 0 && d.r2 > 0) ze += lossy_inductance(d, s);
    const T s_cms = s * cms;
    const T zm_s_cms = times(s_cms, s * mms + T(rms)) + T(1);
    const T inverse_n = reciprocal(s_cms * (bl * bl) + times(ze, zm_s_cms));
    const T q = times(s_cms, inverse_n);  // 1 / (Bl^2 + Ze Zm)
    return {times(ze, q) * (sd * sd), q * (bl * v * sd), s_cms, zm_s_cms, inverse_n};
}

// The admittances of every part at s, each worked out once.
template <class T, std::size_t N>
struct Parts {
    std::array<T, N> compliance;
    std::array<T, max_vents> vent;
    std::array<T, max_radiators> radiator;
    Parts(const Box& box, const T& s) {
        for (std::size_t k = 0; k < N; ++k) compliance[k] = compliance_admittance(box.chambers[k], s);
        for (std::size_t i = 0; i < box.vents.size(); ++i) vent[i] = vent_admittance(box.vents[i], s);
        for (std::size_t i = 0; i < box.radiators.size(); ++i) radiator[i] = radiator_admittance(box.radiators[i], s);
    }
};

// The nodal equations a p = b of the chambers: the parts' admittances on
// the diagonal, the cone's between its two nodes, its source on the right.
template <class T, std::size_t N>
void assemble(const Box& box, const Parts<T, N>& parts, const ConeBranch<T>& cone, Matrix<T, N>& a,
              std::array<T, N>& b) {
    for (std::size_t k = 0; k < N; ++k)
        a[k][k] += parts.compliance[k] + T(static_cast<long double>(box.chambers[k].leak));
    for (std::size_t i = 0; i < box.vents.size(); ++i) {
        const std::size_t k = index(box.vents[i].chamber);
        a[k][k] += parts.vent[i];
    }
    for (std::size_t i = 0; i < box.radiators.size(); ++i) {
        const std::size_t k = index(box.radiators[i].chamber);
        a[k][k] += parts.radiator[i];
    }
    const int back = box.cone_back, front = box.cone_front;
    if (back != outside) {
        a[index(back)][index(back)] += cone.y;
        b[index(back)] -= cone.j;
    }
    if (front != outside) {
        a[index(front)][index(front)] += cone.y;
        b[index(front)] += cone.j;
    }
    if (back != outside && front != outside) {
        a[index(back)][index(front)] -= cone.y;
        a[index(front)][index(back)] -= cone.y;
    }
}

// The flows of every part and the current, from the chambers' pressures.
template <class T, std::size_t N>
void read_flows(const EquivalentDriver& d, const Box& box, const Drive& drive, const Parts<T, N>& parts,
                const ConeBranch<T>& cone, CircuitState<T>& st) {
    const auto& pressure = st.chamber_pressure;
    for (std::size_t k = 0; k < N; ++k)
        st.leak_flow[k] = pressure[k] * static_cast<long double>(box.chambers[k].leak);
    for (std::size_t i = 0; i < box.vents.size(); ++i)
        st.vent_flow[i] = product(pressure[index(box.vents[i].chamber)], value_of(parts.vent[i]));
    for (std::size_t i = 0; i < box.radiators.size(); ++i)
        st.radiator_flow[i] = product(pressure[index(box.radiators[i].chamber)], value_of(parts.radiator[i]));
    auto pressure_at = [&](int node) { return node == outside ? Complex(0) : pressure[index(node)]; };
    const Complex across = pressure_at(box.cone_back) - pressure_at(box.cone_front);
    st.cone_flow = value_of(cone.j) + product(value_of(cone.y), across);
    const long double bl = d.bl, sd = d.sd, v = drive.voltage;
    st.current = product(value_of(cone.zm_s_cms) * v - product(value_of(cone.s_cms), across) * (bl * sd),
                         value_of(cone.inverse_n));
}

}  // namespace

bool box_well_formed(const Box& box) {
    const std::size_t n = box.chambers.size();
    if (n == 0 || n > max_chambers || box.vents.size() > max_vents || box.radiators.size() > max_radiators)
        return false;
    for (const Chamber& c : box.chambers)
        if (!finite_positive(c.compliance) || !finite_not_negative(c.leak) || !finite_not_negative(c.absorption))
            return false;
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

double radiator_notch(const Radiator& r) {
    return static_cast<double>(1 / (two_pi * std::sqrt(static_cast<long double>(r.mass) * r.compliance)));
}

namespace {

// The circuit of a box of N chambers at s.
template <class T, std::size_t N>
CircuitState<T> evaluate_chambers(const EquivalentDriver& d, const Box& box, const Drive& drive, const T& s) {
    CircuitState<T> st;
    const ConeBranch<T> cone = cone_branch(d, drive, s);
    const Parts<T, N> parts(box, s);
    Matrix<T, N> a{};
    std::array<T, N> p{};
    assemble(box, parts, cone, a, p);
    if (!solve(a, p)) return st;
    st.solved = true;
    // The air that leaves the box is the air its chambers give up.
    T radiated = T(0);
    for (std::size_t k = 0; k < N; ++k) {
        radiated -= times(parts.compliance[k], p[k]);
        st.chamber_pressure[k] = value_of(p[k]);
    }
    st.radiated_flow = radiated;
    st.pressure = times(s, radiated) * (static_cast<long double>(air_density) / (two_pi * listening_distance));
    read_flows(d, box, drive, parts, cone, st);
    return st;
}

}  // namespace

template <class T>
CircuitState<T> evaluate_circuit(const EquivalentDriver& d, const Box& box, const Drive& drive, const T& s) {
    static_assert(max_chambers == 2, "a box of every size up to max_chambers is evaluated below");
    if (!box_well_formed(box)) return {};
    return box.chambers.size() == 1 ? evaluate_chambers<T, 1>(d, box, drive, s)
                                    : evaluate_chambers<T, 2>(d, box, drive, s);
}

template CircuitState<Complex> evaluate_circuit(const EquivalentDriver&, const Box&, const Drive&, const Complex&);
template CircuitState<ComplexDual> evaluate_circuit(const EquivalentDriver&, const Box&, const Drive&,
                                                    const ComplexDual&);
