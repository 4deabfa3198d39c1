#pragma once

// Vectors, quaternions and matrices of the scene layer. Matrices are stored as four rows with the
// translation in row 3 (the file's column-major order read row by row); the product A * B applies B
// first and MultT transforms a point as the column-vector product.

class FbxVector2
{
public:
    double mData[2] = {0, 0};
    FbxVector2() = default;
    FbxVector2(double x, double y) : mData{x, y} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
    bool operator==(const FbxVector2& o) const { return mData[0] == o.mData[0] && mData[1] == o.mData[1]; }
};

class FbxVector4
{
public:
    double mData[4] = {0, 0, 0, 1};
    FbxVector4() = default;
    FbxVector4(double x, double y, double z, double w = 1.0) : mData{x, y, z, w} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
    void Set(double x, double y, double z, double w = 1.0)
    {
        mData[0] = x;
        mData[1] = y;
        mData[2] = z;
        mData[3] = w;
    }
    FbxVector4 operator+(const FbxVector4& o) const;
    FbxVector4 operator-(const FbxVector4& o) const;
    FbxVector4 operator*(double d) const;
    FbxVector4& operator+=(const FbxVector4& o);
    FbxVector4& operator-=(const FbxVector4& o);
    FbxVector4& operator*=(double d);
    FbxVector4& operator/=(double d);
    bool operator==(const FbxVector4& o) const;
    bool operator!=(const FbxVector4& o) const { return !(*this == o); }
    // Length, dot and cross products use the first three components.
    double Length() const;
    double SquareLength() const;
    double DotProduct(const FbxVector4& o) const;
    FbxVector4 CrossProduct(const FbxVector4& o) const;
    double Normalize();
};

class FbxQuaternion
{
public:
    double mData[4] = {0, 0, 0, 1}; // x, y, z, w
    FbxQuaternion() = default;
    FbxQuaternion(double x, double y, double z, double w) : mData{x, y, z, w} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
    FbxQuaternion operator*(const FbxQuaternion& o) const;
    FbxQuaternion operator*(double d) const;
    FbxQuaternion operator+(const FbxQuaternion& o) const;
    FbxQuaternion operator-(const FbxQuaternion& o) const;
    double DotProduct(const FbxQuaternion& o) const;
    void Conjugate();
    double Length() const;
    void Normalize();
    // Rotates the first three components of a vector.
    FbxVector4 Rotate(const FbxVector4& v) const;
};

class FbxAMatrix
{
public:
    FbxVector4 mData[4];

    FbxAMatrix();
    FbxAMatrix(const FbxVector4& t, const FbxVector4& rDegrees, const FbxVector4& s);

    double Get(int nRow, int nColumn) const { return mData[nRow][nColumn]; }
    void Set(int nRow, int nColumn, double d) { mData[nRow][nColumn] = d; }
    FbxVector4& operator[](int nRow) { return mData[nRow]; }
    const FbxVector4& operator[](int nRow) const { return mData[nRow]; }

    void SetIdentity();
    void SetT(const FbxVector4& t);
    // Euler angles in degrees, applied X first, then Y, then Z.
    void SetR(const FbxVector4& rDegrees);
    void SetQ(const FbxQuaternion& q);
    void SetS(const FbxVector4& s);
    void SetTRS(const FbxVector4& t, const FbxVector4& rDegrees, const FbxVector4& s);
    void SetTQS(const FbxVector4& t, const FbxQuaternion& q, const FbxVector4& s);
    FbxVector4 GetT() const;
    FbxVector4 GetR() const;
    FbxQuaternion GetQ() const;
    FbxVector4 GetS() const;

    FbxAMatrix operator*(const FbxAMatrix& o) const;
    FbxAMatrix& operator*=(double d);
    FbxAMatrix& operator+=(const FbxAMatrix& o);
    // Element-wise scaling and sum, as weighted blends of matrices use them.
    FbxAMatrix operator*(double d) const;
    FbxAMatrix operator+(const FbxAMatrix& o) const;
    bool operator==(const FbxAMatrix& o) const;
    bool operator!=(const FbxAMatrix& o) const { return !(*this == o); }
    FbxAMatrix Inverse() const;
    FbxAMatrix Transpose() const;
    double Determinant() const;
    FbxVector4 MultT(const FbxVector4& v) const;
    // Direction transform: rotation, scale and shear, no translation.
    FbxVector4 MultR(const FbxVector4& v) const;
};

// A general 4 x 4 matrix with the same layout.
class FbxMatrix
{
public:
    FbxVector4 mData[4];
    FbxMatrix();
    FbxMatrix(const FbxAMatrix& m);
    FbxMatrix(const FbxVector4& t, const FbxVector4& rDegrees, const FbxVector4& s);
    double Get(int nRow, int nColumn) const { return mData[nRow][nColumn]; }
    void Set(int nRow, int nColumn, double d) { mData[nRow][nColumn] = d; }
    FbxVector4& operator[](int nRow) { return mData[nRow]; }
    const FbxVector4& operator[](int nRow) const { return mData[nRow]; }
    void SetIdentity();
    FbxMatrix operator*(const FbxMatrix& o) const;
    FbxMatrix Inverse() const;
    FbxVector4 MultNormalize(const FbxVector4& v) const;
    // Splits into translation, Euler rotation (degrees, X first), shear and scale; sign is -1 when
    // the matrix mirrors (then the X scale is negative).
    void GetElements(FbxVector4& t, FbxVector4& rDegrees, FbxVector4& shearing, FbxVector4& s, double& sign) const;
    void GetElements(FbxVector4& t, FbxQuaternion& q, FbxVector4& shearing, FbxVector4& s, double& sign) const;
};

class FbxDualQuaternion
{
public:
    FbxDualQuaternion();
    FbxDualQuaternion(const FbxQuaternion& rotation, const FbxVector4& translation);
    FbxDualQuaternion(const FbxQuaternion& first, const FbxQuaternion& second, bool) : m_qFirst(first), m_qSecond(second) {}
    const FbxQuaternion& GetFirstQuaternion() const { return m_qFirst; }
    const FbxQuaternion& GetSecondQuaternion() const { return m_qSecond; }
    FbxDualQuaternion operator*(double d) const;
    FbxDualQuaternion& operator+=(const FbxDualQuaternion& o);
    FbxDualQuaternion& operator-=(const FbxDualQuaternion& o);
    void Normalize();
    // Rotates and translates the first three components of a point.
    FbxVector4 Deform(const FbxVector4& p) const;

private:
    FbxQuaternion m_qFirst;
    FbxQuaternion m_qSecond;
};
