"""The wheel cleared of branches: cracked and missing paddles."""

import wheel_props

wheel_props.cracked()
