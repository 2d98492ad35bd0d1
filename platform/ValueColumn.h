#pragma once
// A read-only run of numbers that charts and tables read on demand, so that
// a long result is shown without copies of its values.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class CValueColumn
{
public:
    virtual ~CValueColumn() = default;
    virtual std::size_t GetCount() const = 0;
    virtual double GetValue(std::size_t i) const = 0;
    // Values first to first + count - 1 into out: one call for a run of
    // values where drawing reads millions.
    virtual void GetValues(std::size_t first, std::size_t count, double* out) const
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = GetValue(first + i);
    }
};

// A column that holds its own numbers.
class CVectorColumn : public CValueColumn
{
public:
    CVectorColumn() = default;
    explicit CVectorColumn(std::vector<double> values) : m_vValues(std::move(values)) {}

    std::size_t GetCount() const override { return m_vValues.size(); }
    double GetValue(std::size_t i) const override { return m_vValues[i]; }
    void GetValues(std::size_t first, std::size_t count, double* out) const override
    {
        std::copy(m_vValues.begin() + first, m_vValues.begin() + first + count, out);
    }
    void Append(double d) { m_vValues.push_back(d); }

private:
    std::vector<double> m_vValues;
};

inline std::shared_ptr<const CValueColumn> MakeColumn(std::vector<double> values)
{
    return std::make_shared<CVectorColumn>(std::move(values));
}

// The numbers of a column, in order.
inline std::vector<double> ColumnValues(const CValueColumn& column)
{
    std::vector<double> values(column.GetCount());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = column.GetValue(i);
    return values;
}
