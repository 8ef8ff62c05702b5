"""The water wheel stuck fast with branches, its channel dry."""

import wheel_props

wheel_props.jammed()
